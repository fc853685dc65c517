#include "processor/OrluneProcessor.h"

// Placeholder randomiser: counts the roll and marks the program edited.

void OrluneProcessor::randomiseLayer (int, int)
{
    ++diceCount;
    presetIndex = -1;
}
