/*
 * Keeps the last copied text in one process-wide state and passes it to the handler when one is
 * installed.
 */
#include "core/Clipboard.h"

namespace {
struct ClipboardState {
    std::string text;
    Clipboard::Handler handler;
};
ClipboardState& S() {
    static ClipboardState s;
    return s;
}
} // namespace

void Clipboard::CopyToClipboard(std::string_view s) {
    // Stored before the handler runs, so GetText already returns the new text inside it.
    S().text = std::string(s);
    if (S().handler) S().handler(S().text);
}

const std::string& Clipboard::GetText() { return S().text; }

void Clipboard::SetSystemHandler(Handler handler) { S().handler = std::move(handler); }
