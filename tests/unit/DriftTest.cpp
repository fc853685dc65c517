#include "unit/EngineRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr float baseNote = 76.0f; // cutoff 0.5
constexpr float spacing = 12.0f;  // default spacing
constexpr double driftRate = 8000.0;

// 100 s of drift at a low rate: about 31 random points of the cutoff noise.
std::unique_ptr<EngineRig> renderDrift (float drift)
{
    auto rig = std::make_unique<EngineRig> (driftRate);
    rig->params.drift = drift;
    rig->render ((int) (driftRate * 100.0));
    return rig;
}
} // namespace

TEST (Drift, BoundedSmoothWanderOfCutoffAndSpacing)
{
    const auto rig = renderDrift (1.0f);
    const auto& noteA = rig->rows[ModRow::noteA];
    const auto& noteB = rig->rows[ModRow::noteB];

    float cutoffExtent = 0.0f, spacingExtent = 0.0f, largestStep = 0.0f;
    // The first tenth of a second is the cutoff settling onto the drift from its snapped start.
    for (size_t i = (size_t) driftRate / 10; i < noteA.size(); ++i)
    {
        cutoffExtent = std::max (cutoffExtent, std::abs (noteA[i] - baseNote));
        spacingExtent = std::max (spacingExtent, std::abs (noteB[i] - noteA[i] - spacing));
        largestStep = std::max (largestStep, std::abs (noteA[i] - noteA[i - 1]));
    }
    EXPECT_LE (cutoffExtent, 4.0f + 1.0e-3f);
    EXPECT_GT (cutoffExtent, 2.0f);
    EXPECT_LE (spacingExtent, 1.5f + 1.0e-3f);
    EXPECT_GT (spacingExtent, 0.5f);
    // Smoothstep between points 3.2 s apart: the steepest slope is 1.5 x 8 semitones per point.
    EXPECT_LT (largestStep, 1.5f * 8.0f * 0.31f / (float) driftRate * 1.05f);
}

TEST (Drift, SameWanderOnEveryRenderAndAfterReset)
{
    auto a = renderDrift (0.5f);
    const auto b = renderDrift (0.5f);
    EXPECT_EQ (a->rows[ModRow::noteA], b->rows[ModRow::noteA]);
    EXPECT_EQ (a->rows[ModRow::noteB], b->rows[ModRow::noteB]);

    const auto first = a->rows[ModRow::noteA];
    a->engine.reset();
    a->clearRecords();
    a->render ((int) first.size());
    EXPECT_EQ (a->rows[ModRow::noteA], first);
}

TEST (Drift, OffLeavesTheCutoffStill)
{
    EngineRig rig (driftRate);
    rig.render ((int) (driftRate * 10.0));
    const auto& noteA = rig.rows[ModRow::noteA];
    EXPECT_EQ (*std::min_element (noteA.begin(), noteA.end()), baseNote);
    EXPECT_EQ (*std::max_element (noteA.begin(), noteA.end()), baseNote);
}
