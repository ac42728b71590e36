#pragma once
// The system clipboard. The engine's window backend installs the handler that
// reaches the desktop clipboard; without one (headless runs, tests) the text
// is kept in the process only. Either way GetText returns what was copied
// last from the game.
#include <functional>
#include <string>
#include <string_view>

class Clipboard {
public:
    using Handler = std::function<void(const std::string&)>;

    // Replaces the clipboard's content.
    static void CopyToClipboard(std::string_view s);
    static const std::string& GetText();
    // nullptr: keep copies in the process only.
    static void SetSystemHandler(Handler handler);
};
