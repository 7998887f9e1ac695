#include "settings/language_texts.h"

#include "files/failure.h"
#include "files/native_path.h"
#include "settings/ini_file.h"
#include "settings/settings.h"
#include "text/ascii_case.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace vantrix {
namespace {

constexpr LanguageKey kLanguageKeys[] = {
    {"Menu", "menufile"},
    {"Menu", "menuopen"},
    {"Menu", "menulanguage"},
    {"Menu", "menuexit"},
    {"Menu", "menuhelp"},
    {"Menu", "help"},
    {"Menu", "homepage"},
    // The Changes menu: the view of every tab's pending changes, and their outputs.
    {"Menu", "menuchanges"},
    {"Menu", "showchanges"},
    {"Menu", "writechanges"},
    {"Menu", "savechangeset"},
    {"Menu", "applychangeset"},
    // The File menu's list of the images opened last, and its entry that empties it.
    {"Menu", "menurecent"},
    {"Menu", "menuclearrecent"},
    {"Popup Menu", "outputselect"},
    {"Popup Menu", "outputall"},
    {"Popup Menu", "addaddress"},
    {"Popup Menu", "addmmf"},
    {"Popup Menu", "moveone"},
    {"Popup Menu", "moveall"},
    {"Popup Menu", "movemmf"},
    {"Popup Menu", "moveallmmf"},
    {"Popup Menu", "moveaddress"},
    {"Popup Menu", "movealladdress"},
    {"Popup Menu", "outputs3"},
    {"Popup Menu", "outputaxf"},
    {"Popup Menu", "Removeone"},
    {"Popup Menu", "Removeall"},
    {"Popup Menu", "outputStrS3"},
    {"Popup Menu", "outputStraxf"},
    {"Popup Menu", "outputpic"},
    {"Popup Menu", "outputpicall"},
    {"Popup Menu", "outputpics3"},
    // The preview's zoom menu: fitted to the box, or a whole factor.
    {"Popup Menu", "zoomfit"},
    {"Popup Menu", "zoom1"},
    {"Popup Menu", "zoom2"},
    {"Popup Menu", "zoom4"},
    {"Popup Menu", "zoom8"},
    // Replacing pictures from files, and writing the replaced ones.
    {"Popup Menu", "replacepic"},
    {"Popup Menu", "replacepicframes"},
    {"Popup Menu", "undoreplacepic"},
    {"Popup Menu", "outputreplacedS3"},
    {"Popup Menu", "outputreplacedaxf"},
    // The changes view's list: dropping changes applied from change sets.
    {"Popup Menu", "removechanges"},
    {"StatusBar", "StatusBar1"},
    {"StatusBar", "StatusBar2"},
    {"StatusBar", "StatusBar3"},
    {"SSTab1", "Tab1Name"},
    {"SSTab1", "Frame5Name"},
    {"SSTab1", "Frame7Name"},
    {"SSTab1", "Frame8Name"},
    {"SSTab1", "GetTone"},
    {"SSTab1", "SaveToneTable"},
    {"SSTab1", "OpenToneTable"},
    {"SSTab1", "Listview1Header1"},
    {"SSTab1", "Listview1Header2"},
    {"SSTab1", "Listview3Header1"},
    {"SSTab1", "Listview3Header2"},
    {"SSTab1", "Listview3Header3"},
    {"SSTab1", "Listview4Header1"},
    {"SSTab1", "Listview4Header2"},
    {"SSTab1", "Listview4Header3"},
    {"SSTab1", "Listview4Header4"},
    {"SSTab1", "Listview4Header5"},
    {"SSTab2", "Tab2Name"},
    {"SSTab2", "Frame10Name"},
    {"SSTab2", "Frame11Name"},
    {"SSTab2", "Frame13Name"},
    {"SSTab2", "Listview2Header1"},
    {"SSTab2", "Listview2Header2"},
    {"SSTab2", "Listview2Header3"},
    {"SSTab2", "Listview2Header4"},
    {"SSTab2", "Listview2Header5"},
    {"SSTab2", "SeachString"},
    {"SSTab2", "Add2List"},
    {"SSTab2", "Option1"},
    {"SSTab2", "Option2"},
    {"SSTab2", "Option3"},
    {"SSTab2", "Option4"},
    {"SSTab2", "SearchBegin"},
    {"SSTab2", "Label4"},
    {"SSTab2", "Label8"},
    {"SSTab2", "Label9"},
    {"SSTab2", "Label10"},
    {"SSTab2", "Label11"},
    {"SSTab2", "Label12"},
    {"SSTab2", "Label13"},
    {"SSTab2", "Label14"},
    {"SSTab3", "Tab3Name"},
    {"SSTab3", "Frame16Name"},
    {"SSTab3", "OpenPicTable"},
    {"SSTab3", "SavePicTable"},
    {"SSTab3", "RepeatPlay"},
    {"SSTab3", "Listview5Header1"},
    {"SSTab3", "Listview5Header2"},
    {"SSTab3", "Listview5Header3"},
    {"SSTab3", "Listview5Header4"},
    {"SSTab3", "Listview5Header5"},
    {"SSTab3", "Listview5Header6"},
    {"SSTab3", "Listview5Header7"},
    {"SSTab3", "Label28"},
    {"SSTab3", "Label30"},
    {"SSTab3", "Check1"},
    {"SSTab3", "Label25"},
    // The tips of the preview's buttons and speed slider (%1: the milliseconds per frame).
    {"SSTab3", "PreviousPictureTip"},
    {"SSTab3", "PlayPictureTip"},
    {"SSTab3", "PausePlayTip"},
    {"SSTab3", "StopPlayTip"},
    {"SSTab3", "nextpictureTip"},
    {"SSTab3", "Slider1Tip"},
    // The replaced column and the replacing of pictures.
    {"SSTab3", "Listview5Header8"},
    {"SSTab3", "FrameReplaceName"},
    {"SSTab3", "ReplacePicture"},
    {"SSTab3", "ReplaceFrames"},
    {"SSTab3", "UndoReplace"},
    {"SSTab3", "FitPicture"},
    {"SSTab3", "BackgroundLabel"},
    {"SSTab3", "BackgroundColour"},
    {"SSTab3", "DitherPicture"},
    {"SSTab4", "Tab4Name"},
    {"SSTab4", "Frame18Name"},
    {"SSTab4", "Frame19Name"},
    {"SSTab4", "OpenS3File"},
    {"SSTab4", "ComS3ToBin"},
    {"SSTab4", "OpenBinFile"},
    {"SSTab4", "AllAdd"},
    {"SSTab4", "PartAdd"},
    {"SSTab4", "Label2"},
    {"SSTab4", "Label35"},
    {"SSTab4", "Label36"},
    {"SSTab4", "Label37"},
    {"SSTab4", "AllAddressOption"},
    {"SSTab4", "FillDataOption"},
    {"SSTab4", "PartAddressOption"},
    {"SSTab5", "Tab5Name"},
    {"SSTab5", "Label15"},
    // The view of every tab's pending changes: its title and its list's columns.
    {"Changes", "ChangesViewName"},
    {"Changes", "Listview6Header1"},
    {"Changes", "Listview6Header2"},
    {"Changes", "Listview6Header3"},
    {"Changes", "Listview6Header4"},
    {"Changes", "Listview6Header5"},
    {"String", "StatusBar1Str1"},
    {"String", "StatusBar1Str2"},
    {"String", "StatusBar1Str3"},
    {"String", "HelpStr"},
    {"String", "MsgTitle1"},
    {"String", "MsgTitle2"},
    {"String", "MsgTitle3"},
    {"String", "MsgTitle4"},
    {"String", "MsgTitle5"},
    {"String", "MsgTitle6"},
    {"String", "MsgTitle7"},
    {"String", "MsgStr1"},
    {"String", "MsgStr2"},
    {"String", "MsgStr3"},
    {"String", "MsgStr4"},
    {"String", "MsgStr5"},
    {"String", "MsgStr6"},
    {"String", "MsgStr7"},
    {"String", "MsgStr8"},
    {"String", "MsgStr9"},
    {"String", "MsgStr10"},
    {"String", "MsgStr11"},
    {"String", "MsgStr12"},
    {"String", "MsgStr13"},
    {"String", "MsgStr14"},
    {"String", "MsgStr15"},
    {"String", "MsgStr16"},
    {"String", "MsgStr17"},
    {"String", "MsgStr18"},
    {"String", "MsgStr19"},
    {"String", "MsgStr20"},
    {"String", "MsgStr21"},
    {"String", "MsgStr22"},
    {"String", "MsgStr23"},
    {"String", "MsgStr24"},
    {"String", "MsgStr25"},
    {"String", "MsgStr26"},
    {"String", "MsgStr27"},
    {"String", "MsgStr28"},
    {"String", "MsgStr29"},
    {"String", "MsgStr30"},
    {"String", "MsgStr31"},
    {"String", "MsgStr32"},
    {"String", "MsgStr33"},
    {"String", "MsgStr34"},
    {"String", "MsgStr35"},
    {"String", "MsgStr36"},
    {"String", "MsgStr37"},
    {"String", "MsgStr38"},
    {"String", "MsgStr39"},
    // A failed save of an ARM image: the toolbar's error and the question asked at exit.
    {"String", "SaveFailedStr"},
    {"String", "LeaveUnsavedStr"},
    // Failures of the S-record tab's conversions: %1 the file, %2 the line, %3 the reason.
    {"String", "ConvertReadFailedStr"},
    {"String", "ConvertBadRecordStr"},
    {"String", "ConvertAddressLimitStr"},
    {"String", "ConvertFileLimitStr"},
    {"String", "ConvertAddressBoxStr"},
    {"String", "ConvertEmptyInputStr"},
    {"String", "ConvertWriteFailedStr"},
    // The locale of Qt's own texts (file dialogs, standard buttons), e.g. zh_CN.
    {"String", "Locale"},
    // The BMP writer's refusal of a colour depth it cannot draw.
    {"String", "BmpFormatStr"},
    {"String", "BmpFormatTitle"},
    // The ringtone scan's button while it runs, and a failed save of a tone table file.
    {"String", "ScanStopStr"},
    {"String", "TableSaveFailedStr"},
    // The lines under a message that say what failed: the file, the line, the reason (the
    // reasons' own texts are section "Reason").
    {"String", "FailureFileStr"},
    {"String", "FailureLineStr"},
    {"String", "FailureReasonStr"},
    // No desktop program opens the help page, the homepage or a ringtone.
    {"String", "NoHandlerStr"},
    // The S-record tab: replacing an existing output, a stopped conversion, the done boxes'
    // output file.
    {"String", "ReplaceFileStr"},
    {"String", "ConvertStoppedStr"},
    // The strings tab's count of the bytes the new text leaves in its string, or takes too many.
    {"String", "NewTextRoomStr"},
    {"String", "NewTextOverStr"},
    // The tip over a tone table row that reaches past the end of the image.
    {"String", "TonePastImageStr"},
    // The unit after a file's size in the replacement plan, and the folder chooser's prompt.
    {"String", "FileSizeUnitStr"},
    {"String", "ChooseFolderStr"},
    // The tip of a replaced picture row, and the title of the background colour's dialog.
    {"String", "ReplacedMarkStr"},
    {"String", "BackgroundTitleStr"},
    // Applying a change set whose changes do not all find their bytes, and the line that ends
    // a list cut short.
    {"String", "ApplyMatchingStr"},
    {"String", "MoreLinesStr"},
    {"Filter", "Filter1"},
    {"Filter", "Filter2"},
    {"Filter", "Filter3"},
    {"Filter", "Filter4"},
    {"Filter", "Filter5"},
    {"Filter", "Filter6"},
    {"Filter", "Filter7"},
    {"Filter", "Filter8"}, // PNG, BMP and GIF pictures
    {"Filter", "Filter9"}, // change sets
};

} // namespace

std::span<const LanguageKey> LanguageKeys() {
    // The fixed keys, then one per reason a failure can give, in the order of the reasons.
    static const std::vector<LanguageKey> keys = [] {
        std::vector<LanguageKey> all(std::begin(kLanguageKeys), std::end(kLanguageKeys));
        for (const ReasonWords& words : AllReasonWords())
            if (words.reason != Reason::None)
                all.push_back({"Reason", words.key});
        return all;
    }();
    return keys;
}

const std::string& LanguageTexts::text(std::string_view key) const {
    static const std::string none;
    const auto it = texts_.find(key);
    return it == texts_.end() ? none : it->second;
}

void LanguageTexts::set(std::string_view key, std::string value) {
    texts_.insert_or_assign(std::string(key), std::move(value));
}

std::string LanguageFolder(const std::string& folder) {
    return JoinPath(folder, "language");
}

LanguageTexts ApplyLanguage(const std::string& languageFilePath, const CodePage& codePage) {
    std::vector<IniKey> keys;
    keys.reserve(LanguageKeys().size());
    for (const LanguageKey& k : LanguageKeys())
        keys.push_back({k.section, k.key});
    std::vector<std::string> values = ReadIniKeys(languageFilePath, codePage, keys);
    LanguageTexts texts;
    for (std::size_t i = 0; i < keys.size(); ++i)
        texts.set(keys[i].key, std::move(values[i]));
    return texts;
}

std::vector<std::string> ListLanguageFiles(const std::vector<std::string>& languageFolders) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    for (const std::string& folder : languageFolders) {
        std::error_code ec;
        for (fs::directory_iterator it(NativePath(folder), ec), end; !ec && it != end;
             it.increment(ec)) {
            if (!it->is_regular_file(ec))
                continue;
            std::string name = EnginePath(it->path().filename());
            if (name.size() > 4 && AsciiLowered(name.substr(name.size() - 4)) == ".ini" &&
                std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(std::move(name));
        }
    }
    // Ties without regard to case fall back to byte order, so the menu never shuffles.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string la = AsciiLowered(a), lb = AsciiLowered(b);
        return la != lb ? la < lb : a < b;
    });
    return names;
}

std::optional<std::string> FindLanguageFile(const std::string& name,
                                            const std::vector<std::string>& languageFolders) {
    const bool plainName =
        !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
    if (!plainName)
        return std::nullopt;
    for (const std::string& folder : languageFolders) {
        std::error_code ec;
        std::string path = JoinPath(folder, name);
        if (std::filesystem::is_regular_file(NativePath(path), ec))
            return path;
    }
    return std::nullopt;
}

std::string LanguageLocale(const std::string& languageFilePath, const CodePage& codePage) {
    IniDocument doc(codePage);
    if (LoadIni(languageFilePath, codePage, doc) != IniLoad::Loaded)
        return {};
    return doc.get("String", "Locale").value_or("");
}

int LocaleFit(std::string_view fileLocale, std::string_view systemLocale) {
    // "zh-CN.UTF-8@x" as "zh_cn"; the language is what comes before '_'.
    const auto plain = [](std::string_view locale) {
        std::string out = AsciiLowered(locale.substr(0, locale.find_first_of(".@")));
        std::replace(out.begin(), out.end(), '-', '_');
        return out;
    };
    const std::string file = plain(fileLocale);
    const std::string system = plain(systemLocale);
    if (file.empty() || system.empty())
        return 0;
    if (file == system)
        return 2;
    const auto language = [](const std::string& locale) {
        return locale.substr(0, locale.find('_'));
    };
    return language(file) == language(system) ? 1 : 0;
}

std::string LanguageToApply(const std::string& stored, const std::vector<std::string>& listed,
                            const std::vector<std::string>& languageFolders,
                            std::string_view systemLocale, const CodePage& codePage) {
    if (listed.empty())
        return stored;
    if (!stored.empty() && FindLanguageFile(stored, languageFolders))
        return stored;
    if (stored.empty()) {
        const std::string* best = nullptr;
        int bestFit = 0;
        for (const std::string& name : listed) {
            const std::optional<std::string> path = FindLanguageFile(name, languageFolders);
            const int fit = path ? LocaleFit(LanguageLocale(*path, codePage), systemLocale) : 0;
            if (fit > bestFit) {
                best = &name;
                bestFit = fit;
            }
        }
        if (best != nullptr)
            return *best;
    }
    const auto english = std::find_if(listed.begin(), listed.end(), [](const std::string& name) {
        return AsciiLowered(name) == "english.ini";
    });
    return english != listed.end() ? *english : listed.front();
}

std::string LanguageMenuCaption(const std::string& fileName) {
    return fileName.size() > 4 ? fileName.substr(0, fileName.size() - 4) : std::string();
}

} // namespace vantrix
