#pragma once
// The automation language of `parkhaven --script FILE`. One command a line;
// '#' starts a comment; strings are in double quotes.
//
//   wait frames N                  step N frames
//   wait seconds S                 step until S seconds of unscaled time passed
//   wait log "text" [timeout S]    step until a log line contains text (default 30 s)
//   wait label "text" [timeout S]  step until a visible label shows exactly text
//   expect log "text"              some log line so far contains text
//   expect label "path" "text"     the label at object path shows exactly text
//   expect visible "path"          the object at path is active in the hierarchy
//   press "path"                   click the UI element at object path (waits up to 5 s for it)
//   press label "text"             click the button whose label shows text
//   key down NAME / key up NAME    hold or release a key (Up, Down, Left, Right, Space, Escape, W, A, S, D, R...)
//   key press NAME                 press and release over one frame
//   hold NAME S                    hold a key for S seconds
//   drag X1 Y1 X2 Y2 S             drag the pointer between screen points over S seconds
//   timescale V                    set the game's time scale
//   screenshot FILE                write the current frame as PNG (windowed runs)
//   log "text"                     write a line to the log
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ScriptCommand {
    int line = 0;
    std::string verb;               // "wait", "expect", "press", "key", "hold", "drag", ...
    std::vector<std::string> args;  // words and unquoted strings, in order
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    std::string error; // "line N: ..." on failure
};

ScriptParse ParseScript(const std::string& text);

// What the runner needs of the running game; the app fills it from the UI and
// input layers.
struct ScriptHost {
    std::function<void()> step;                                        // one frame
    std::function<double()> unscaledNow;                               // seconds
    std::function<bool(const std::string& path)> press;                // false: not found / not clickable
    std::function<bool(const std::string& label)> pressLabel;
    std::function<std::optional<std::string>(const std::string& path)> labelAt;
    std::function<bool(const std::string& text)> anyLabelShows;
    std::function<bool(const std::string& path)> isVisible;
    std::function<void(const std::string& key, bool down)> key;        // false if unknown key name
    std::function<bool(const std::string& key)> isKnownKey;
    std::function<void(float x, float y, bool down)> pointer;          // screen pixels
    std::function<void(float scale)> timeScale;
    std::function<bool(const std::string& file)> screenshot;
};

// Runs every command; returns an empty string on success, otherwise
// "line N: what failed".
// `earlier` holds log lines written before the script started (start-up).
std::string RunScript(const std::vector<ScriptCommand>& commands, ScriptHost& host,
                      const std::vector<std::string>& earlier = {});
