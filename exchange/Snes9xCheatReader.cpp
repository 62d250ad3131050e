#include "Snes9xCheatReader.h"

#include "TextLines.h"

#include <string>

namespace tmb {

namespace {

struct Node {
    std::size_t line = 0;
    bool hasName = false;
    bool hasCode = false;
    ImportedCode code;
};

class NodeReader {
public:
    explicit NodeReader(ImportedCodes& result) : result_(result) {}

    // False once the result holds a failure.
    bool take(std::size_t line, std::string_view text) {
        if (isBlankOrComment(text)) {
            return true;
        }
        if (text.front() != ' ' && text.front() != '\t') {
            return startNode(line, withoutBlanks(text));
        }
        if (!node_) {
            return fail(line, "a cheat file starts with a \"cheat\" node");
        }
        return takeChild(line, withoutBlanks(text));
    }

    bool finish() {
        if (node_ && !node_->hasCode) {
            return fail(node_->line, "this cheat has no code");
        }
        if (node_) {
            result_.codes.push_back(std::move(node_->code));
        }
        return true;
    }

private:
    bool startNode(std::size_t line, std::string_view text) {
        if (text != "cheat") {
            return fail(line, "a node other than \"cheat\"");
        }
        if (!finish()) {
            return false;
        }
        node_ = Node{line, false, false, ImportedCode{{}, {}, false}};
        return true;
    }

    bool takeChild(std::size_t line, std::string_view text) {
        if (text == "enable") {
            node_->code.enabled = true;
            return true;
        }
        const auto colon = text.find(':');
        const auto key = text.substr(0, colon);
        const auto value = colon == std::string_view::npos ? std::string_view()
                                                           : withoutBlanks(text.substr(colon + 1));
        if (key == "name" && colon != std::string_view::npos) {
            return takeName(line, value);
        }
        if (key == "code" && colon != std::string_view::npos) {
            return takeCode(line, value);
        }
        return fail(line, "a cheat's lines are \"name: ...\", \"code: ...\" and \"enable\"");
    }

    bool takeName(std::size_t line, std::string_view value) {
        if (node_->hasName) {
            return fail(line, "this cheat has a second name");
        }
        node_->hasName = true;
        node_->code.description = std::string(value);
        return true;
    }

    bool takeCode(std::size_t line, std::string_view value) {
        if (node_->hasCode) {
            return fail(line, "this cheat has a second code");
        }
        std::string error;
        auto parts = parseCode(value, error);
        if (!parts) {
            return fail(line, error);
        }
        node_->hasCode = true;
        node_->code.parts = std::move(*parts);
        return true;
    }

    bool fail(std::size_t line, std::string reason) {
        result_.failure = ImportFailure{line, std::move(reason)};
        return false;
    }

    ImportedCodes& result_;
    std::optional<Node> node_;
};

} // namespace

ImportedCodes readSnes9xCheatFile(std::span<const std::string_view> lines) {
    return readLinesWith<NodeReader>(lines);
}

} // namespace tmb
