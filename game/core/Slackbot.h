#pragma once
// Posts a text message with the player's and the device's details to a chat
// service's incoming webhook; the feedback window delivers player feedback
// through it. Stateless.
//
// Settings (never built in, never logged): "feedback_webhook_url",
// "log_webhook_url" and "chat_bearer_token". Without the chosen address or
// the token nothing is sent.
//
// The body is written by the JSON writer:
//   {"text": <message>, "attachments": [{"title": "App Info", "text": <app details>}]}
// The message is cut to MaxMessageBytes (on a character boundary) first. The
// post carries "Content-Type: application/json; charset=UTF-8" and
// "Authorization: Bearer <token>". Fire and forget: the answer is not read,
// nothing is retried. Only the body's size is logged, never its text or the
// token.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {
class HttpOperation;
}

class Slackbot {
public:
    static constexpr const char* FeedbackAddressSetting = "feedback_webhook_url";
    static constexpr const char* LogAddressSetting = "log_webhook_url";
    static constexpr const char* TokenSetting = "chat_bearer_token";
    static constexpr size_t MaxMessageBytes = 4000;

    // Returns the post (tests wait on it), or nullptr when nothing was sent.
    static std::shared_ptr<eng::HttpOperation> Send(std::string_view message, bool isFeedback);

    // The body for a message (cut as above).
    static nlohmann::ordered_json BuildBody(std::string_view message);
    // "user_name : ..." to "sdk_ver : ...", one per line, no line feed after the last.
    static std::string _GetAppDetails();
    // The longest prefix of at most maxBytes that does not split a UTF-8 character.
    static std::string_view CutUtf8(std::string_view text, size_t maxBytes);
};
