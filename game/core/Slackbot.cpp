/*
 * Posts a text message with details about the app and device to a chat webhook. Send reads the
 * address and token from the settings, has BuildBody cut the text and attach the details, and
 * passes the finished JSON request to the HTTP layer. If either setting is missing, nothing is
 * sent and the caller gets null.
 */
#include "core/Slackbot.h"

#include "config/__Config.h"
#include "core/DeviceInfo.h"
#include "core/LocalStore.h"
#include "engine/core/log.h"
#include "engine/net/http.h"
#include "engine/net/settings.h"

// Returns a view into the caller's text, which must outlive it. With "aé" (bytes 61 C3 A9) and a
// limit of 2, the byte at 2 is a continuation, so the cut moves to 1 and leaves "a".
std::string_view Slackbot::CutUtf8(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    size_t end = maxBytes;
    // Step back over continuation bytes so the cut lands before a lead byte.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

std::string Slackbot::_GetAppDetails() {
    std::string nickname;
    int rank = 0;
    // Without a store the lines are still written, with an empty name and rank 0.
    if (LocalStore::instance) {
        nickname = LocalStore::instance->storeData.nickname;
        rank = LocalStore::instance->storeData.currentRank;
    }
    std::string s;
    s += "user_name : " + nickname + "\n";
    s += "user_rank : " + std::to_string(rank) + "\n";
    s += "version : " + DeviceInfo::ApplicationVersion() + "\n";
    s += "patch : " + __Config::patchName + "\n";
    s += "device_model : " + DeviceInfo::Model() + "\n";
    s += "os : " + DeviceInfo::OperatingSystem() + "\n";
    s += "platform : " + DeviceInfo::Platform() + "\n";
    s += "sdk_ver : " + DeviceInfo::EngineVersion();
    return s;
}

nlohmann::ordered_json Slackbot::BuildBody(std::string_view message) {
    nlohmann::ordered_json body;
    body["text"] = std::string(CutUtf8(message, MaxMessageBytes));
    nlohmann::ordered_json info;
    info["title"] = "App Info";
    info["text"] = _GetAppDetails();
    body["attachments"] = nlohmann::ordered_json::array({info});
    return body;
}

std::shared_ptr<eng::HttpOperation> Slackbot::Send(std::string_view message, bool isFeedback) {
    // The flag picks only the address; both targets share one token.
    auto address = eng::Settings::Get(isFeedback ? FeedbackAddressSetting : LogAddressSetting);
    auto token = eng::Settings::Get(TokenSetting);
    if (!address || !token) {
        eng::Log::Warning("Slackbot: webhook address or token not set; message not sent");
        return nullptr;
    }
    eng::HttpRequest request;
    request.method = "POST";
    request.url = *address;
    // A text that is not valid UTF-8 gets replacement characters rather than
    // failing the whole post.
    request.body = BuildBody(message).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    request.headers = {{"Content-Type", "application/json; charset=UTF-8"}, {"Authorization", "Bearer " + *token}};
    request.connectTimeoutSeconds = 10.0;
    request.timeoutSeconds = 30.0;
    // Logged before the move below, which leaves the request's contents unspecified.
    eng::Log::Info("Slackbot: posting " + std::to_string(request.body.size()) + " bytes");
    return eng::Http::Send(std::move(request));
}
