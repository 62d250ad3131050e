// The module the web page loads: the core's codes list, report and companion
// modes bound to JavaScript. Bytes come in and go out as Uint8Array, copied
// whole; texts are UTF-8 strings.
//
//   const tmb = await createTallowmerebrook();
//   new tmb.CodeList(bytes): message(), count(), row(i), reportBegin(),
//       reportNext(n), delete()
//   tmb.exportCodes(cheat, format, encoding [, cheatName, outputName])
//   tmb.importCodes(list, encoding [, listName, outputName])
//   tmb.showState(state, cheat, codes [, stateName, cheatName])
//   tmb.applyToState(state, cheat, codes [, stateName, cheatName, outputName])
//   tmb.messageFor(key)
//
// Each mode gives {ok, bytes, messages}; showState also gives text, its
// bytes as the window reads a row's. messages are the companion's lines on
// standard error for the files of those names (the k...Name defaults below
// when none is given; an empty outputName for the export stands for
// standard output, as without -o). A refusal of an option gives the
// companion's one line, without the usage text after it.

#include "PageCodeList.h"
#include "exchange/ExchangeBuffers.h"
#include "extract/ExtractBytes.h"
#include "report/AboutBox.h"
#include "report/CodeReport.h"
#include "state/StateBuffers.h"
#include "text/EscapedText.h"
#include "text/Windows1252Chars.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace tmb {

namespace {

using emscripten::val;

// The names the modes' messages give the files when the page names none.
constexpr const char* kCheatName = "codes.cht";
constexpr const char* kStateName = "game.zst";
constexpr const char* kListName = "codes.txt";
constexpr const char* kImportName = "imported.cht";
constexpr const char* kNewStateName = "patched.zst";

std::vector<char> bytesOf(const val& array) {
    std::vector<char> bytes(array["length"].as<std::size_t>());
    val(emscripten::typed_memory_view(bytes.size(), bytes.data())).call<void>("set", array);
    return bytes;
}

val arrayOf(std::string_view bytes) {
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(bytes.size(),
                                            reinterpret_cast<const unsigned char*>(bytes.data())));
}

// {ok, bytes, messages}; with text, also the bytes as a string whose
// characters are the bytes as the window's list reads them.
val resultObject(bool ok, std::string_view bytes, const std::string& messages, bool withText) {
    val result = val::object();
    result.set("ok", ok);
    result.set("bytes", arrayOf(bytes));
    if (withText) {
        result.set("text", windows1252Text(bytes));
    }
    result.set("messages", messages);
    return result;
}

std::string lines(const std::vector<std::string>& texts) {
    std::string joined;
    for (const auto& text : texts) {
        joined += companionMessageLine(text);
    }
    return joined;
}

val toObject(const ModeResult& result, bool withText = false) {
    return resultObject(result.ok, result.bytes, lines(result.messages), withText);
}

// A refusal of what the command line would refuse, before any file is read.
val usageRefusal(const std::string& text, bool withText = false) {
    return resultObject(false, {}, companionMessageLine(text), withText);
}

// Inputs copied in, or the companion's message when memory runs out.
template <class Run> val withInputs(Run run, bool withText = false) {
    try {
        return run();
    } catch (const std::bad_alloc&) {
        return usageRefusal("there is not enough memory to finish", withText);
    }
}

std::optional<CodePage> pageNamed(const std::string& encoding, std::string& refusal) {
    if (encoding.empty()) {
        return kDefaultCodePage;
    }
    const auto page = codePageNamed(encoding);
    if (!page) {
        refusal = "option --encoding: \"" + encoding +
                  "\" is not a code page; choose windows-1252, cp932, gbk or utf-8";
    }
    return page;
}

// "" for every code, otherwise as --codes takes it; false with the refusal.
bool codesNamed(const std::string& codes, std::optional<CodeSelection>& selection,
                std::string& refusal) {
    if (codes.empty()) {
        return true;
    }
    std::string error;
    selection = CodeSelection::parse(codes, error);
    if (!selection) {
        refusal = "option --codes: " + error;
    }
    return selection.has_value();
}

val exportNamed(const val& cheat, const std::string& format, const std::string& encoding,
                const std::string& cheatName, const std::string& outputName) {
    return withInputs([&] {
        const auto exportFormat = exportFormatNamed(format);
        if (!exportFormat) {
            return usageRefusal("option --export: \"" + format +
                                "\" is not a format; choose par, snes9x or retroarch");
        }
        std::string refusal;
        const auto page = pageNamed(encoding, refusal);
        if (!page) {
            return usageRefusal(refusal);
        }
        const auto bytes = bytesOf(cheat);
        return toObject(exportCodesFrom(
            bytes, cheatName, *exportFormat, *page, std::nullopt,
            outputName.empty() ? std::nullopt : std::optional<std::filesystem::path>(outputName)));
    });
}

val exportCodes(const val& cheat, const std::string& format, const std::string& encoding) {
    return exportNamed(cheat, format, encoding, kCheatName, "");
}

val importNamed(const val& list, const std::string& encoding, const std::string& listName,
                const std::string& outputName) {
    return withInputs([&] {
        std::string refusal;
        const auto page = pageNamed(encoding, refusal);
        if (!page) {
            return usageRefusal(refusal);
        }
        const auto bytes = bytesOf(list);
        return toObject(importCodesFrom(std::string_view(bytes.data(), bytes.size()), listName,
                                        outputName, *page));
    });
}

val importCodes(const val& list, const std::string& encoding) {
    return importNamed(list, encoding, kListName, kImportName);
}

val showStateNamed(const val& state, const val& cheat, const std::string& codes,
                   const std::string& stateName, const std::string& cheatName) {
    return withInputs(
        [&] {
            std::optional<CodeSelection> selection;
            std::string refusal;
            if (!codesNamed(codes, selection, refusal)) {
                return usageRefusal(refusal, true);
            }
            const auto stateBytes = bytesOf(state);
            const auto cheatBytes = bytesOf(cheat);
            return toObject(showStateFrom(stateBytes, stateName, cheatBytes, cheatName, selection),
                            true);
        },
        true);
}

val showState(const val& state, const val& cheat, const std::string& codes) {
    return showStateNamed(state, cheat, codes, kStateName, kCheatName);
}

val applyNamed(const val& state, const val& cheat, const std::string& codes,
               const std::string& stateName, const std::string& cheatName,
               const std::string& outputName) {
    return withInputs([&] {
        std::optional<CodeSelection> selection;
        std::string refusal;
        if (!codesNamed(codes, selection, refusal)) {
            return usageRefusal(refusal);
        }
        const auto stateBytes = bytesOf(state);
        const auto cheatBytes = bytesOf(cheat);
        return toObject(
            applyToStateFrom(stateBytes, stateName, cheatBytes, cheatName, selection, outputName));
    });
}

val applyToState(const val& state, const val& cheat, const std::string& codes) {
    return applyNamed(state, cheat, codes, kStateName, kCheatName, kNewStateName);
}

// The window's other messages: "selectFile" (Extract Codes with no file),
// "noOutput" (Save to File! with no name), "about" (its text, lines ended by
// CR LF), "aboutTitle", "outOfMemory"; "" for any other key.
std::string messageFor(const std::string& key) {
    if (key == "selectFile") {
        return std::string(kSelectFileText);
    }
    if (key == "noOutput") {
        return std::string(kNoOutputText);
    }
    if (key == "about") {
        return aboutMessage().text;
    }
    if (key == "aboutTitle") {
        return aboutMessage().title;
    }
    if (key == "outOfMemory") {
        return commandErrorMessage(std::bad_alloc()).text;
    }
    return {};
}

// The list for the page: running out of memory while the file is copied in
// is the window's message, as any other.
class ModuleCodeList {
public:
    explicit ModuleCodeList(const val& bytes) {
        try {
            list_ = std::make_unique<PageCodeList>(bytesOf(bytes));
        } catch (const std::exception& error) {
            failure_ = commandErrorMessage(error).text;
        }
    }

    std::string message() const { return list_ ? list_->message() : failure_; }
    std::size_t count() const { return list_ ? list_->count() : 0; }
    std::string row(std::size_t row) const { return list_ ? list_->row(row) : std::string(); }
    void reportBegin() {
        if (list_) {
            list_->reportBegin();
        }
    }
    val reportNext(std::size_t maxBytes) {
        if (!list_ || maxBytes == 0) {
            return arrayOf({});
        }
        return arrayOf(list_->reportNext(maxBytes));
    }

private:
    std::unique_ptr<PageCodeList> list_;
    std::string failure_;
};

} // namespace

} // namespace tmb

EMSCRIPTEN_BINDINGS(tallowmerebrook) {
    using namespace emscripten;
    class_<tmb::ModuleCodeList>("CodeList")
        .constructor<const val&>()
        .function("message", &tmb::ModuleCodeList::message)
        .function("count", &tmb::ModuleCodeList::count)
        .function("row", &tmb::ModuleCodeList::row)
        .function("reportBegin", &tmb::ModuleCodeList::reportBegin)
        .function("reportNext", &tmb::ModuleCodeList::reportNext);
    function("exportCodes", &tmb::exportCodes);
    function("exportCodes", &tmb::exportNamed);
    function("importCodes", &tmb::importCodes);
    function("importCodes", &tmb::importNamed);
    function("showState", &tmb::showState);
    function("showState", &tmb::showStateNamed);
    function("applyToState", &tmb::applyToState);
    function("applyToState", &tmb::applyNamed);
    function("messageFor", &tmb::messageFor);
}
