#pragma once
// Names of the scene objects a player acts on. The autoplay bot finds what to press by these
// names (and presses it through the input layer, where it shows on screen), so a widget keeps
// its name when the layout changes.
namespace bc::UiNames {

inline constexpr const char* Canvas = "Canvas";
inline constexpr const char* TitleStartButton = "StartButton";
inline constexpr const char* GarageStartButton = "GarageStartButton";  // comes with the garage screen
inline constexpr const char* ResetButton = "ResetButton";
inline constexpr const char* HelpButton = "HelpButton";
inline constexpr const char* NextButton = "NextButton";
inline constexpr const char* RestartButton = "RestartButton";
inline constexpr const char* CollectButton = "CollectButton";
inline constexpr const char* PressPrompt = "PressPrompt";
inline constexpr const char* ReleasePrompt = "ReleasePrompt";
inline constexpr const char* TitleScreen = "TitleScreen";
inline constexpr const char* GameScreen = "GameScreen";
inline constexpr const char* WinScreen = "WinScreen";
inline constexpr const char* LoseScreen = "LoseScreen";
// The publisher SDK's consent dialogue, shown over everything on a first launch.
inline constexpr const char* ConsentDialogue = "ConsentDialogue";
inline constexpr const char* ConsentAcceptButton = "ConsentAcceptButton";
inline constexpr const char* ConsentDeclineButton = "ConsentDeclineButton";
inline constexpr const char* ConsentTermsButton = "ConsentTermsButton";
inline constexpr const char* ConsentPrivacyButton = "ConsentPrivacyButton";

}  // namespace bc::UiNames
