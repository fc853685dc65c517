#pragma once

// User presets are files "<name>.orlune" in OrluneProcessor::getUserPresetFolder(),
// each holding the state tree as indented XML.
inline constexpr const char* presetFileExtension = ".orlune";
