#pragma once
// Reads TarvixSettings.json (content/README.md describes it) into GameContent's settings asset
// of the publisher SDK: its general switches, the consent dialogue presets, and the ad
// mediation and attribution records with their key and token.
#include "scenes/content/ContentNode.h"

namespace bc {

struct GameContent;

class TarvixSettingsContentLoader {
public:
    // Throws content::Problem naming the JSON path and what is wrong.
    static void Read(const content::Json& file, GameContent& out);
};

}  // namespace bc
