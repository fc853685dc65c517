#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// JUCE needs its message manager for parameter notifications and hosting.
int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceInit;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
