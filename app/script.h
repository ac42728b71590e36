#pragma once
// The automation language of `parkhaven --script FILE`. One command a line;
// '#' starts a comment; strings are in double quotes (\" a quote, \\ a
// backslash, \n a line break).
//
//   wait frames N                  step N frames
//   wait seconds S                 step until S seconds of unscaled time passed
//   wait log "text" [timeout S]    step until a log line contains text (default 30 s)
//   wait label "text" [timeout S]  step until a visible label shows exactly text
//   wait visible "path" [timeout S] step until the object at path is active
//   wait quit [timeout S]          step until the game asks to quit (the quit window's Quit)
//   expect log "text"              some log line so far contains text
//   expect no log "text"           no log line so far contains text
//   expect label "path" "text"     the label at object path shows exactly text
//   expect visible "path"          the object at path is active in the hierarchy
//   expect hidden "path"           no active object at path
//   press "path"                   click the UI element at object path (waits up to 5 s for it)
//   press label "text"             click the button whose label shows text
//   press image "sprite"           click the button that shows the picture of that
//                                  sprite name (what the player recognises)
//   key down NAME / key up NAME    hold or release a key (Up, Down, Left, Right, Space, Escape, W, A, S, D, R...)
//   key press NAME                 press and release over one frame
//   hold NAME S                    hold a key for S seconds
//   drag X1 Y1 X2 Y2 S             drag the pointer between screen points over S seconds
//   drag through "PATH" "PATH" ... S [hold]
//                                  press on the first object, pass over each next one
//                                  in a straight line, release on the last; S seconds
//                                  in all (the word game's letters: "Key_w" "Key_o" ...);
//                                  with hold the pointer stays pressed until
//   drag release                   releases a held drag where it is
//   timescale V                    set the game's time scale
//   screenshot FILE                write the current frame as PNG (windowed runs)
//   log "text"                     write a line to the log; $NAME shows a
//                                  remembered number ("coins now $coins")
//   dump ["root"]                  log every active object under root (the names of
//                                  the roots when omitted) with buttons, labels, pictures
//
// Profile values and numbers:
//   remember NAME store KEY        keep a number of the profile record (coinCount, wins, xp, ...)
//   remember NAME pref "Key"       keep a number of the preference store
//   remember NAME label "path"     keep the first whole number the label shows ("+1,250" is 1250)
//   expect store KEY OP EXPR       compare a value of the profile record
//   expect pref "Key" OP EXPR      compare a value of the preference store
//   expect value NAME OP EXPR      compare a remembered number
// OP is one of = != < <= > >=. EXPR adds and subtracts numbers and
// remembered names written $NAME, e.g. `$coins + $reward - 10`; a name must be
// remembered on an earlier line. With = and != an EXPR that starts with a
// letter is compared as text (booleans of the record read as 1 and 0).
//
// The game:
//   restart                        shut the game down and boot it again on the
//                                  same profile; log lines before it are forgotten
//   autopilot on|off               let the built-in autopilots drive the levels and battles
//                                  (through the player's controls) or stop it
//   grant coins N                  test aid: add N coins to the profile the
//                                  way an advert reward does (logged as a test
//                                  aid), to prepare a purchase without playing
//                                  for the coins first
//   set store KEY N                test aid: set a number of the profile record
//                                  (coinCount, wins, ...) and save it, logged
//                                  like grant coins
//   set env NAME                   test aid: switch the build environment
//                                  (DEVELOPMENT, STAGING, PRODUCTION) from here
//                                  on, as --env would have set it; logged
//   show NAME                      test aid: open a window that no button opens
//                                  (OutOfEnergyWindow, WatchAndEarnWindow,
//                                  DealPopupWindow, AdWindow), logged
//   type "text"                    type into the focused text field (press it first)
//   clock forward S                test aid: move the wall clock (eng::DateTime)
//                                  S seconds ahead, for timed rewards; logged
//   expect screenshot FILE tolerance T
//                                  compare the current frame with the stored
//                                  PNG (relative to the script's folder): at most
//                                  the share T (0..1) of coarse cells may differ
//                                  visibly; windowed runs only. The frame is
//                                  kept as NAME.actual.png in the working folder;
//                                  PARKHAVEN_UPDATE_SHOTS=1 stores it as the new
//                                  reference instead of comparing
//
// Without --data-dir a script runs on a fresh temporary profile (a new player).
#include <cstdint>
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
// input layers. A missing callback makes the commands that need it fail with
// a message (never pass silently).
struct ScriptHost {
    std::function<void()> step;                                        // one frame
    std::function<double()> unscaledNow;                               // seconds
    std::function<bool(const std::string& path)> press;                // false: not found / not clickable
    std::function<bool(const std::string& label)> pressLabel;
    std::function<bool(const std::string& sprite)> pressImage;
    std::function<std::optional<std::string>(const std::string& path)> labelAt;
    std::function<bool(const std::string& text)> anyLabelShows;
    std::function<bool(const std::string& path)> isVisible;
    std::function<void(const std::string& key, bool down)> key;        // false if unknown key name
    std::function<bool(const std::string& key)> isKnownKey;
    std::function<void(float x, float y, bool down)> pointer;          // screen pixels
    // The screen point (pixels) at the centre of the visible object at path.
    std::function<std::optional<std::pair<float, float>>(const std::string& path)> pointAt;
    std::function<void(float scale)> timeScale;
    std::function<bool(const std::string& file)> screenshot;
    // A value of the profile record / the preference store as text (numbers
    // in decimal, booleans as 1 or 0); nullopt when there is no such key.
    std::function<std::optional<std::string>(const std::string& key)> storeValue;
    std::function<std::optional<std::string>(const std::string& key)> prefValue;
    // Shuts the game down and boots it again on the same profile; returns
    // an error text, empty on success.
    std::function<std::string()> restart;
    std::function<bool(bool on)> autopilot;
    // True once the game asked to end the run.
    std::function<bool()> quitRequested;
    // Test aid behind `grant coins N`; false when there is no profile.
    std::function<bool(int64_t coins)> grantCoins;
    // Test aid behind `show NAME`: runs the UI root's opener of that window
    // (a window no button opens); an error text, empty on success.
    std::function<std::string(const std::string& name)> show;
    // Behind `type "text"`: the text goes to the focused text field as typed
    // keys would; false when no field has the focus.
    std::function<bool(const std::string& text)> typeText;
    // Test aid behind `set store KEY N`; an error text, empty on success.
    std::function<std::string(const std::string& key, int64_t value)> setStore;
    // Test aid behind `set env NAME`; false when it cannot.
    std::function<bool(const std::string& name)> setEnvironment;
    // Test aid behind `clock forward S`; false when it cannot.
    std::function<bool(double seconds)> clockForward;
    // Compares the current frame with a stored PNG; returns an error text
    // (naming the measured difference), empty when within tolerance.
    std::function<std::string(const std::string& file, double tolerance)> compareScreenshot;
    // One line per active object under root ("" for every root).
    std::function<std::vector<std::string>(const std::string& root)> dump;
};

// Runs every command; returns an empty string on success, otherwise
// "line N: what failed".
// `earlier` holds log lines written before the script started (start-up).
std::string RunScript(const std::vector<ScriptCommand>& commands, ScriptHost& host,
                      const std::vector<std::string>& earlier = {});

// The first whole number in a label's text: an optional sign, then digits
// with ',' or ' ' between groups of three ("+1,250" -> 1250). nullopt when
// the text holds no digit.
std::optional<int64_t> NumberInText(const std::string& text);
