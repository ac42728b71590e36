/*
 * Keeps open scopes as a linked stack, and on closing charges each phase its elapsed time minus
 * that of its inner scopes.
 */
#include "engine/core/boot_phases.h"

namespace eng {

namespace {
std::map<std::string, double>& Table() {
    static std::map<std::string, double> t;
    return t;
}
BootPhases::Scope*& Innermost() {
    static BootPhases::Scope* s = nullptr;
    return s;
}
} // namespace

BootPhases::Scope::Scope(const char* phase) : _phase(phase), _outer(Innermost()), _start(std::chrono::steady_clock::now()) {
    Innermost() = this;
}

BootPhases::Scope::~Scope() {
    double all = std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    Table()[_phase] += all - _nested;
    // The parent is told the full time, nested part included: 5 s around an inner 2 s records 3
    // and 2.
    if (_outer) _outer->_nested += all;
    Innermost() = _outer;
}

const std::map<std::string, double>& BootPhases::Totals() { return Table(); }

void BootPhases::Reset() { Table().clear(); }

} // namespace eng
