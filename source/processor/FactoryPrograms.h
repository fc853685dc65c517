#pragma once

#include "processor/PresetTarget.h"

struct FactoryProgram
{
    const char* name;
    const char* category;
    void (*build) (ol::PresetTarget&);
};

constexpr int numFactoryPrograms = 37;

// The factory program table, in program-number order.
const FactoryProgram* factoryPrograms() noexcept;
