#pragma once
// The executable's --play-level N [--autopilot] mode. Call Start once after
// GameBoot::RegisterScenes and before the engine loop runs:
//
//   GameBoot::RegisterScenes(boot);
//   if (opt.playLevel > 0) AutoplayDriver::Start(opt.playLevel, opt.autopilot);
//   eng::SceneManager::LoadScene("LoaderScene");
//   eng::Engine::Run(opt.frames, opt.seconds);
//   return AutoplayDriver::ExitCode();
//
// When the main scene has started up (SceneController::Init ran) the level
// is loaded through the real flow: SceneController::LoadCampaign(N) for 1 to
// 50, LoadAdvanceCampaign(N - 50) with the advanced mode selected for 51 to
// 100. With the autopilot the level is then driven by AutopilotCtrl, which
// uses only the HUD's controls and answers tutorial windows; the outcome is
// printed as one line, "Victory level N" or "Defeated level N", and the
// engine is asked to quit. A level that is neither won nor lost within
// `timeLimitSeconds` of game time counts as lost.
//
// The main scene gets the driving services it lacks (AddDrivingServices), so
// the mode works before the main scene's template carries them.
namespace AutoplayDriver {

inline constexpr float timeLimitSeconds = 900.0f;

void Start(int level, bool autopilot = true);
// 0 after a victory, 1 after a defeat or when the level could not be
// loaded, 0 when no level was requested or the run ended before an outcome.
int ExitCode();
// The printed outcome line ("" until there is one).
const char* Outcome();

// Adds to the active scene what a driving level needs and the scene does not
// carry yet: the input service, the follow camera with its camera, the
// starting view of the stage camera, the UI root ("UI/UIRoot"), and the
// scene controller's vehicle templates and surroundings template when unset.
void AddDrivingServices();

// Where every automated run starts from: the hub, as a player does.
// SceneController::Init (end of the main scene's first frame) opens the
// village a moment later, and its set-up shows the menu scene, which a level
// load then hides. Call Ready once a frame; it turns true 0.5 s (real time)
// after the hub is first seen up, or after 5 s without one.
class HubReadyGate {
public:
    bool Ready();

private:
    float _wait = 0.0f;
    float _hubSeen = -1.0f;
};

// Vehicle templates in catalogue order (vehicle index 0 first).
extern const char* const vehicleTemplates[6];

} // namespace AutoplayDriver
