#pragma once
// Client of the game's own API server. Does nothing at all - no request, no
// callback - unless __Config::inHouseServerEnabled is set.
//
// The first APIController becomes `instance` and survives scene changes; a
// later one destroys its own object. From 5 s after creation it pings
// "/ping" every 4 s (game time).
//
// Addresses: the setting "api_path" (else __Config::apiPath) followed by the
// request path. With postData, "Content-Type: application/json;
// charset=UTF-8" is sent; a POST carries postData's JSON text as its body, a
// GET sends each member of postData as a header (key: the member's text).
//
// Completion (on the main thread, from the HTTP poll):
//   Finished: the callback gets an IOResponse. The body is read with a
//     guarded parse: only a JSON object fills success ("status" ==
//     "success"), errorCode ("code", 0 when missing or not an integer),
//     message and data; anything else leaves them at their defaults. An
//     image body (PNG) is decoded, kept in cachedTextures under the address
//     and its bytes put in `texture`. connectionLost becomes false. In
//     DEVELOPMENT the address and body are logged.
//   Connection timed out / timed out: connectionLost becomes true; no callback.
//   Error / aborted: nothing.
// A callback never runs after its controller is gone.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "data/DataShared.h"
#include "engine/core/invoke.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/templates/fields.h"

namespace eng {
class HttpOperation;
}

class APIController : public eng::Component {
public:
    using Json = nlohmann::ordered_json;
    using Callback = std::function<void(const Data::IOResponse&)>;

    static eng::Handle<APIController> instance;
    static constexpr const char* AddressSetting = "api_path";
    static constexpr float connectionTimeoutTime = 60.0f; // s, connect limit of non-ping requests
    static constexpr float serverPingRepeatRate = 4.0f;   // s between pings
    static constexpr float firstPingDelay = 5.0f;
    static constexpr size_t MaxCachedTextures = 64;

    std::map<std::string, std::shared_ptr<eng::Texture>> cachedTextures;
    bool connectionLost = false;

    void Get(std::string_view url, const Json* postData, Callback callback);
    void Post(std::string_view url, const Json* postData, Callback callback);
    // The request behind Get and Post; returns the operation, or nullptr when
    // nothing was sent.
    std::shared_ptr<eng::HttpOperation> API(std::string_view url, const Json* postData, Callback callback,
                                            bool isPost);
    void PingServer();
    bool TryGetTexture(const std::string& path, std::shared_ptr<eng::Texture>& texture) const;

    // Fills a response record from a finished answer (guarded parse).
    static Data::IOResponse MakeResponse(const eng::HttpOperation& op);
    static std::string BaseAddress();

    void Awake() override;
    void OnDestroy() override;
    const eng::InvokeTable* GetInvokeTable() const override;

    static const eng::FieldTable& Fields();

private:
    bool _isInstance = false;
};
