#pragma once
// Binds a template button to an operation by name:
//   {"type": "WindowButtonCtrl", "action": "Close"}
// A click runs that operation (from an invoke table) on the nearest window
// above the button, or, with `target` set, on the first component of that
// object whose table has it (the chrome's back button names the menu panel's
// "OnClickBackButton"), or, with `service` set, on a class-wide service
// named by its class ("UIController", "SceneController": the hub's battle
// entries). Clicks go through the standard button when the object has one,
// so its lock and filter apply.
#include <string>

#include "engine/templates/fields.h"

class WindowButtonCtrl : public eng::Component {
public:
    std::string action = "Close";
    eng::Handle<eng::GameObject> target; // optional
    std::string service;                 // optional: a class-wide instance by class name

    // Runs the action now (what a click does).
    void Run();

    // The live instance of a service by class name; nullptr for an unknown
    // name or while the service does not exist.
    static eng::Component* FindService(const std::string& name);

    void Awake() override;

    static const eng::FieldTable& Fields();
};
