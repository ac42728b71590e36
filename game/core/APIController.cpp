/*
 * Sends requests to the game server and turns each finished answer into a response record for the
 * caller's callback. Get, Post and the repeating ping all go through API, which builds the
 * request, sends it and attaches a completion handler. That handler reads the body with
 * MakeResponse, updates connectionLost and stores decoded images in the cache that TryGetTexture
 * reads.
 */
#include "core/APIController.h"

#include "config/__Config.h"
#include "engine/core/log.h"
#include "engine/net/http.h"
#include "engine/net/settings.h"

eng::Handle<APIController> APIController::instance;

const eng::FieldTable& APIController::Fields() {
    static const eng::FieldTable table = eng::FieldsOf<APIController>();
    return table;
}
PARKHAVEN_COMPONENT(APIController);

const eng::InvokeTable* APIController::GetInvokeTable() const {
    // The name has to match the string Awake passes to InvokeRepeating.
    static const auto table = eng::MakeInvokeTable<APIController>({{"PingServer", &APIController::PingServer}});
    return &table;
}

void APIController::Awake() {
    // A duplicate returns before _isInstance is set, so its OnDestroy leaves the live instance
    // alone.
    if (instance && instance.Get() != this) {
        eng::GameObject::Destroy(gameObject());
        return;
    }
    instance = this;
    _isInstance = true;
    cachedTextures.clear();
    InvokeRepeating("PingServer", firstPingDelay, serverPingRepeatRate);
    if (!transform()->parent()) eng::GameObject::DontDestroyOnLoad(gameObject());
}

void APIController::OnDestroy() {
    if (_isInstance && instance.Get() == this) instance.Reset();
}

std::string APIController::BaseAddress() { return eng::Settings::Get(AddressSetting, __Config::apiPath); }

void APIController::Get(std::string_view url, const Json* postData, Callback callback) {
    API(url, postData, std::move(callback), false);
}

void APIController::Post(std::string_view url, const Json* postData, Callback callback) {
    API(url, postData, std::move(callback), true);
}

void APIController::PingServer() {
    // The answer itself is ignored; a ping matters for its effect on connectionLost.
    API("/ping", nullptr, [](const Data::IOResponse&) {}, false);
}

std::shared_ptr<eng::HttpOperation> APIController::API(std::string_view url, const Json* postData,
                                                       Callback callback, bool isPost) {
    if (!__Config::inHouseServerEnabled) return nullptr;
    const bool isPing = url == "/ping";
    eng::HttpRequest request;
    request.url = BaseAddress() + std::string(url);
    request.method = isPost ? "POST" : "GET";
    if (postData) {
        request.headers.emplace_back("Content-Type", "application/json; charset=UTF-8");
        if (isPost) {
            // Compact JSON; the replace handler substitutes invalid UTF-8 instead of throwing.
            request.body = postData->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        } else if (postData->is_object()) {
            // Strings go out without JSON quotes, other values as JSON text: {"id": 7, "name":
            // "a"} becomes the headers id: 7 and name: a.
            for (auto& [key, value] : postData->items())
                request.headers.emplace_back(
                    key, value.is_string() ? value.get<std::string>()
                                           : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        }
    }
    // Shorter limits let a ping that gets no answer set connectionLost within about 12 s, well
    // before the 60 s connect limit of other requests.
    request.connectTimeoutSeconds = isPing ? 10.0 : connectionTimeoutTime;
    request.timeoutSeconds = isPing ? 12.0 : 0.0;

    auto op = eng::Http::Send(std::move(request));
    eng::Handle<APIController> self(this);
    // Built again because the request has been moved away, and held as a string because url is
    // only a view that may not outlive this call.
    std::string address = BaseAddress() + std::string(url);
    // The operation holds the handler, so a strong pointer captured in it would keep the operation
    // alive through itself.
    std::weak_ptr<eng::HttpOperation> weak = op;
    op->OnCompleted([self, address, weak, callback = std::move(callback)] {
        auto op = weak.lock();
        APIController* api = self.Get();
        if (!op || !api) return;
        switch (op->result) {
        case eng::HttpResult::Finished: {
            if (__Config::IsDevelopment()) eng::Log::Info(address + ":  " + op->body);
            Data::IOResponse response = MakeResponse(*op);
            if (!response.texture.empty()) {
                if (auto tex = eng::Texture::DecodePNG(response.texture.data(), response.texture.size())) {
                    // At the limit, a new address evicts the first key in map order, which is the
                    // smallest address and not the oldest entry. Fetching a cached address again
                    // replaces its texture without evicting another.
                    if (api->cachedTextures.size() >= MaxCachedTextures && !api->cachedTextures.count(address))
                        api->cachedTextures.erase(api->cachedTextures.begin());
                    api->cachedTextures[address] = tex;
                } else {
                    response.texture.clear(); // a PNG signature on bytes that do not decode
                }
            }
            // Cleared before the callback, so the caller already sees the connection as restored.
            // Any finished answer counts, even one whose success is false.
            api->connectionLost = false;
            if (callback) callback(response);
            break;
        }
        case eng::HttpResult::ConnectionTimedOut:
        case eng::HttpResult::TimedOut: api->connectionLost = true; break;
        default: break;
        }
    });
    return op;
}

Data::IOResponse APIController::MakeResponse(const eng::HttpOperation& op) {
    Data::IOResponse r;
    r.str = op.body;
    for (auto& [name, values] : op.headers) r.headers[name] = values;
    if (!op.body.empty()) {
        // With exceptions turned off, malformed text yields a discarded value, which the next test
        // filters out.
        auto doc = Json::parse(op.body, nullptr, false);
        if (!doc.is_discarded() && doc.is_object()) {
            auto status = doc.find("status");
            r.success = status != doc.end() && status->is_string() && status->get<std::string>() == "success";
            auto code = doc.find("code");
            if (code != doc.end() && code->is_number_integer()) {
                auto v = code->get<int64_t>();
                // A code such as 3000000000 fits 64 bits but not an int, so it is ignored instead
                // of wrapping to a wrong number.
                if (v >= INT32_MIN && v <= INT32_MAX) r.errorCode = int(v);
            }
            auto message = doc.find("message");
            if (message != doc.end() && message->is_string()) r.message = message->get<std::string>();
            auto data = doc.find("data");
            if (data != doc.end()) r.data = *data;
        }
    }
    static const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The size test comes first so that the comparison cannot read past a short body. The casts
    // are needed because char may be signed, and 0x89 would then compare as a negative number.
    if (op.body.size() > sizeof png && std::equal(std::begin(png), std::end(png), op.body.begin(),
                                                  [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }))
        r.texture.assign(op.body.begin(), op.body.end());
    return r;
}

// The path is the full key that API stored, base address included, not just the request path. A
// miss clears the texture, so the caller does not go on using an earlier one.
bool APIController::TryGetTexture(const std::string& path, std::shared_ptr<eng::Texture>& texture) const {
    auto it = cachedTextures.find(path);
    if (it == cachedTextures.end()) {
        texture.reset();
        return false;
    }
    texture = it->second;
    return true;
}
