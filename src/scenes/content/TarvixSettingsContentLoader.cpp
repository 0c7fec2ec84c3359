/*
 * Checks the settings JSON section by section and writes it into the settings of GameContent,
 * stopping at the first value that is wrong. The presets are read first, because the general
 * section refers to them by name and looks them up in that list; the ad mediation and attribution
 * sections need nothing read before them. Sections go straight into the output rather than through
 * a copy, so a failure midway leaves the fields before it already set.
 */
#include "scenes/content/TarvixSettingsContentLoader.h"

#include <initializer_list>
#include <utility>

#include "scenes/GameContent.h"

namespace bc {
namespace {

using content::Node;

// Compares the text with the names in order, case included, and returns the value paired with the
// match. The names passed over are joined on the way, so a failure has its list ready, such as
// "Sandbox, Production". Fail does not return, which is why no value follows it.
template <class E>
E OneOf(const Node& node, std::initializer_list<std::pair<const char*, E>> names)
{
    const std::string text = node.String();
    std::string choices;
    for (const auto& [name, value] : names) {
        if (text == name) return value;
        choices += choices.empty() ? name : std::string(", ") + name;
    }
    node.Fail("expected one of " + choices + ", got \"" + text + "\"");
}

// The fallback stands in only for an absent key; a present one must get through Boolean.
bool Flag(const Node& object, const char* key, bool fallback)
{
    return object.Has(key) ? object.Member(key).Boolean() : fallback;
}

// The name must not be empty because the general section finds a preset by it. The two button
// texts must be filled as well, while the title, the message and the link texts may be empty
// strings.
GDPR_presetObject ReadPreset(const Node& n)
{
    n.ExpectObject({"name", "title", "message", "accept", "decline", "termsOfService", "privacyPolicy",
                    "termsOfServiceLink", "privacyPolicyLink"});
    GDPR_presetObject preset;
    preset.m_name = n.Member("name").NonEmptyString();
    ConsentDialogueTexts& t = preset.m_texts;
    t.title = n.Member("title").String();
    t.message = n.Member("message").String();
    t.accept = n.Member("accept").NonEmptyString();
    t.decline = n.Member("decline").NonEmptyString();
    t.termsOfService = n.Member("termsOfService").String();
    t.privacyPolicy = n.Member("privacyPolicy").String();
    t.termsOfServiceLink = n.Member("termsOfServiceLink").String();
    t.privacyPolicyLink = n.Member("privacyPolicyLink").String();
    // Links open in the browser: only web addresses, so a settings file cannot start a program.
    for (const char* key : {"termsOfServiceLink", "privacyPolicyLink"}) {
        const std::string link = n.Member(key).String();
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test. Case counts: a link beginning with HTTPS in capitals is refused.
        if (!link.empty() && link.rfind("https://", 0) != 0 && link.rfind("http://", 0) != 0)
            n.Member(key).Fail("a link is empty or starts with http:// or https://, got \"" + link + "\"");
    }
    return preset;
}

// Needs the complete preset list, since both preset names are resolved here. An absent switch
// takes the fallback written beside it, whereas absent fpsMeasureIntervals, AB_group and AB_test
// leave what the output already holds.
void ReadGeneral(const Node& g, const std::deque<GDPR_presetObject>& presets, TarvixGeneralSettings& out)
{
    g.ExpectObject({"startSdkManually", "fpsMeasureIntervals", "debugFpsMeasurment", "tarvixEventsLogLevel",
                    "enableGDPR_screen", "overrideGDPR_region", "pauseGameOnGDPR", "activeGDPR_Preset",
                    "defaultGDPR_Preset", "useSocialSdk", "defaultArRewardTypes", "AB_group", "AB_test",
                    "enableIngameConsole"});
    out.m_startSdkManually = Flag(g, "startSdkManually", false);
    if (g.Has("fpsMeasureIntervals")) out.m_fpsMeasureIntervals = g.Member("fpsMeasureIntervals").Positive();
    out.m_debugFpsMeasurment = Flag(g, "debugFpsMeasurment", false);
    out.m_tarvixEventsLogLevel = OneOf<TarvixLogLevel>(
        g.Member("tarvixEventsLogLevel"),
        {{"Suppress", TarvixLogLevel::Suppress}, {"Debug", TarvixLogLevel::Debug}, {"Verbose", TarvixLogLevel::Verbose}});
    // This switch and pauseGameOnGDPR are on when their keys are absent; the other switches of
    // this section are then off.
    out.m_enableGDPR_screen = Flag(g, "enableGDPR_screen", true);
    out.m_overrideGDPR_region = Flag(g, "overrideGDPR_region", false);
    out.m_pauseGameOnGDPR = Flag(g, "pauseGameOnGDPR", true);
    // The lambda returns by value, so the settings receive their own copy of the preset and do not
    // depend on the list, which is destroyed when Read ends. Names must match exactly.
    const auto findPreset = [&presets](const Node& name) {
        const std::string wanted = name.NonEmptyString();
        for (const GDPR_presetObject& p : presets)
            if (p.m_name == wanted) return p;
        name.Fail("no preset of GDPR_presets is named \"" + wanted + "\"");
    };
    out.m_defaultGDPR_Preset = findPreset(g.Member("defaultGDPR_Preset"));
    // null (or absent) takes the default when the dialogue first shows.
    if (const auto active = g.Optional("activeGDPR_Preset"); active && !active->IsNull())
        out.m_activeGDPR_Preset = findPreset(*active);
    out.m_useSocialSdk = Flag(g, "useSocialSdk", false);
    // Types are appended in file order, duplicates included, to whatever the output's list already
    // holds.
    if (g.Has("defaultArRewardTypes"))
        for (const Node& type : g.Member("defaultArRewardTypes").Elements()) out.m_defaultArRewardTypes.push_back(type.String());
    if (g.Has("AB_group")) out.m_AB_group = g.Member("AB_group").String();
    if (g.Has("AB_test")) out.m_AB_test = g.Member("AB_test").Integer();
    out.m_enableIngameConsole = Flag(g, "enableIngameConsole", false);
}

// A format that is switched off may leave out its id and position: {"use": false} gives two empty
// strings. Once it is in use, an empty id is refused. The position is taken as any text and is not
// compared with known names.
TarvixAdUnitSettings ReadAdUnit(const Node& n)
{
    n.ExpectObject({"use", "adUnitId", "position"});
    TarvixAdUnitSettings unit;
    unit.m_use = n.Member("use").Boolean();
    unit.m_adUnitId = n.Has("adUnitId") ? n.Member("adUnitId").String() : "";
    unit.m_position = n.Has("position") ? n.Member("position").String() : "";
    if (unit.m_use && unit.m_adUnitId.empty()) n.Member("adUnitId").Fail("an ad format in use needs its ad unit id");
    return unit;
}

// A format missing from the JSON keeps the record the output came with, as nothing is assigned to
// it.
void ReadAdMediation(const Node& a, TarvixAdMediationSettings& out)
{
    a.ExpectObject({"sdkKey", "consentRequirement", "interstitial", "rewarded", "banner", "mediumRectangle"});
    // May be empty: the start-up then stops at the ad mediation step and says so.
    out.m_sdkKey = a.Member("sdkKey").String();
    out.m_consentRequirement = OneOf<ConsentRequirement>(a.Member("consentRequirement"),
                                                         {{"Unknown", ConsentRequirement::Unknown},
                                                          {"Applies", ConsentRequirement::Applies},
                                                          {"DoesNotApply", ConsentRequirement::DoesNotApply}});
    if (a.Has("interstitial")) out.m_interstitial = ReadAdUnit(a.Member("interstitial"));
    if (a.Has("rewarded")) out.m_rewarded = ReadAdUnit(a.Member("rewarded"));
    if (a.Has("banner")) out.m_banner = ReadAdUnit(a.Member("banner"));
    if (a.Has("mediumRectangle")) out.m_mediumRectangle = ReadAdUnit(a.Member("mediumRectangle"));
}

void ReadAttribution(const Node& a, TarvixAttributionSettings& out)
{
    a.ExpectObject({"appToken", "environment", "logLevel", "sendInBackground", "eventBuffering",
                    "launchDeferredDeeplink", "useAttribution"});
    out.m_appToken = a.Member("appToken").String();
    out.m_environment = OneOf<AttributionEnvironment>(
        a.Member("environment"),
        {{"Sandbox", AttributionEnvironment::Sandbox}, {"Production", AttributionEnvironment::Production}});
    // Each name maps to itself: OneOf serves as the check while the level stays text. The returned
    // pointer is to a string literal, so it outlives both the table and the JSON node.
    out.m_logLevel = OneOf<const char*>(a.Member("logLevel"), {{"Verbose", "Verbose"},
                                                                {"Debug", "Debug"},
                                                                {"Info", "Info"},
                                                                {"Warn", "Warn"},
                                                                {"Error", "Error"},
                                                                {"Assert", "Assert"},
                                                                {"Suppress", "Suppress"}});
    out.m_sendInBackground = Flag(a, "sendInBackground", false);
    out.m_eventBuffering = Flag(a, "eventBuffering", false);
    out.m_launchDeferredDeeplink = Flag(a, "launchDeferredDeeplink", false);
    out.m_useAttribution = Flag(a, "useAttribution", true);
}

}  // namespace

// The order of the steps matters in one place: the presets have to be collected before ReadGeneral
// runs.
void TarvixSettingsContentLoader::Read(const content::Json& file, GameContent& out)
{
    const Node root(file, "");
    root.ExpectObject({"general", "GDPR_presets", "adMediation", "attribution"});
    std::deque<GDPR_presetObject> presets;
    for (const Node& p : root.Member("GDPR_presets").NonEmptyElements("preset")) {
        GDPR_presetObject preset = ReadPreset(p);
        // Each preset is compared with those before it, so for the names A, B, A the third one is
        // reported. Without this check the later duplicate could never be chosen, because the
        // lookup takes the first match.
        for (const GDPR_presetObject& earlier : presets)
            if (earlier.m_name == preset.m_name) p.Member("name").Fail("another preset has this name");
        presets.push_back(std::move(preset));
    }
    TarvixSettings& settings = out.tarvixSettings;
    ReadGeneral(root.Member("general"), presets, settings.general);
    ReadAdMediation(root.Member("adMediation"), settings.adMediation);
    ReadAttribution(root.Member("attribution"), settings.attribution);
}

}  // namespace bc
