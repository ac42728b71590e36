/*
 * Converts environment names to values and back by exact, case-sensitive match, and lets a name
 * replace the process-wide environment.
 */
#include "config/__Config.h"

std::optional<Data::ENVIRONMENT> __Config::ParseEnvironment(std::string_view name) {
    if (name == "PRODUCTION") return Data::ENVIRONMENT::PRODUCTION;
    if (name == "DEVELOPMENT") return Data::ENVIRONMENT::DEVELOPMENT;
    if (name == "STAGING") return Data::ENVIRONMENT::STAGING;
    return std::nullopt;
}

const char* __Config::EnvironmentName(Data::ENVIRONMENT e) {
    switch (e) {
    case Data::ENVIRONMENT::PRODUCTION: return "PRODUCTION";
    case Data::ENVIRONMENT::DEVELOPMENT: return "DEVELOPMENT";
    case Data::ENVIRONMENT::STAGING: return "STAGING";
    }
    return "UNKNOWN";
}

bool __Config::ApplyEnvironmentName(std::string_view name) {
    auto parsed = ParseEnvironment(name);
    if (!parsed) return false;
    // env is a reference, so this also changes the value in ContentConfig.
    env = *parsed;
    return true;
}
