/*
 * Builds a tree of XmlElement from a document by recursive descent. parseXml hands the text to a
 * Reader, which first checks every character, then reads the optional declaration and the root
 * element, whose children are read by the same method calling itself. All steps share the position
 * at_; a step that fails returns false, and its callers pass that up to document(), which adds the
 * byte position to the first reason recorded. The tree owns its strings, while the Reader only
 * views the text, which must outlive it.
 */
#pragma once

// A strict reader of the XML the tests meet (the start chart): an XML
// declaration, elements, attributes in double quotes, text and the five
// named and numeric character references. Anything else, and anything that
// is not well-formed XML 1.0 in UTF-8, is refused with the byte where.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text on both sides of a child is joined, so a<b/>c inside an element gives the text "ac" and the
// child's place in it is lost. Blanks between children are kept.
struct XmlElement {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::vector<XmlElement> children;
    std::string text;  // the element's own text, references replaced

    // This element and every one below it with the name, in document order.
    std::vector<const XmlElement*> all(std::string_view wanted) const {
        // An element comes before those below it. The pointers lead into this tree and hold only
        // while it is neither changed nor destroyed.
        std::vector<const XmlElement*> found;
        if (name == wanted) found.push_back(this);
        for (const auto& child : children) {
            const auto below = child.all(wanted);
            found.insert(found.end(), below.begin(), below.end());
        }
        return found;
    }

    std::string attribute(const std::string& key) const {
        // A missing attribute and an empty one both give ""; look in `attributes` to tell them
        // apart.
        const auto found = attributes.find(key);
        return found == attributes.end() ? "" : found->second;
    }
};

namespace xml_detail {

// The code point of the UTF-8 character at `at`, moving past it; false when
// the bytes there are no valid UTF-8 or no character XML allows.
inline bool nextCharacter(std::string_view text, std::size_t& at, std::uint32_t& code) {
    // `at` must be inside the text. The first byte gives the length: 0x80 to 0xc1 either continue
    // a character or would start an overlong form, and from 0xf5 on the code would pass 0x10ffff.
    const auto first = static_cast<unsigned char>(text[at]);
    const std::size_t length = first < 0x80   ? 1
                               : first < 0xc2 ? 0
                               : first < 0xe0 ? 2
                               : first < 0xf0 ? 3
                               : first < 0xf5 ? 4
                                              : 0;
    if (length == 0 || at + length > text.size()) return false;
    // The mask keeps the payload bits of the first byte. For the bytes c3 a9 the length is 2, the
    // mask 0x1f and the start 3; the loop then makes (3 << 6) | 0x29 = 0xe9.
    code = length == 1 ? first : first & (0x7fU >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xc0) != 0x80) return false;
        code = (code << 6) | (next & 0x3fU);
    }
    // The smallest code that needs each length, indexed by length. It refuses overlong forms: e0
    // 80 af decodes to 0x2f, which is below 0x800.
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    at += length;
    if (code < least[length]) return false;
    return code == 0x9 || code == 0xa || code == 0xd || (code >= 0x20 && code <= 0xd7ff) ||
           (code >= 0xe000 && code <= 0xfffd) || (code >= 0x10000 && code <= 0x10ffff);
}

// The reverse of nextCharacter: 0xe9 becomes c3 a9. Surrogates and control codes are encoded like
// any other code, which is why reference() reads the result back.
inline std::string utf8(std::uint32_t code) {
    std::string bytes;
    if (code < 0x80) {
        bytes += static_cast<char>(code);
    } else if (code < 0x800) {
        bytes += static_cast<char>(0xc0 | (code >> 6));
        bytes += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        bytes += static_cast<char>(0xe0 | (code >> 12));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        bytes += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        bytes += static_cast<char>(0xf0 | (code >> 18));
        bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        bytes += static_cast<char>(0x80 | (code & 0x3f));
    }
    return bytes;
}

// Serves for one document, since nothing resets at_ or error_.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::optional<XmlElement> document(std::string& error) {
        XmlElement root;
        // The comma operator runs space(), which returns nothing, and takes the result of what
        // follows. After the root element only blanks may come before the end; other text there
        // sets no reason of its own and becomes "unexpected text".
        const bool read = characters() && declaration() && (space(), element(root)) && (space(), at_ == text_.size());
        if (read) return root;
        error = error_.empty() ? "unexpected text" : error_;
        error += " at byte " + std::to_string(at_);
        return std::nullopt;
    }

private:
    bool fail(const std::string& why) {
        // The first reason is the most exact one. For "</>" name() records "a name expected", and
        // the complaint of element() about the closing name does not replace it.
        if (error_.empty()) error_ = why;
        return false;
    }

    bool characters() {
        for (std::size_t at = 0; at < text_.size();) {
            std::uint32_t code = 0;
            // nextCharacter may already have moved past a character it refuses, so the start is
            // kept for the error position. On success at_ is still 0 for the steps that follow.
            const std::size_t start = at;
            if (!nextCharacter(text_, at, code)) {
                at_ = start;
                return fail("a byte that is no XML character in UTF-8");
            }
        }
        return true;
    }

    bool declaration() {
        // A document may lack the declaration. One that comes later, even after a single blank, is
        // refused by element(), because no name starts with '?'.
        if (text_.substr(0, 5) != "<?xml") return true;
        const std::size_t end = text_.find("?>");
        if (end == std::string_view::npos) return fail("an XML declaration without its end");
        at_ = end + 2;
        return true;
    }

    void space() {
        while (at_ < text_.size() && std::string_view(" \t\r\n").find(text_[at_]) != std::string_view::npos) ++at_;
    }

    // At the end of the text the view is empty and no word matches, so callers need no bounds
    // check of their own.
    bool peek(std::string_view word) const { return text_.substr(at_, word.size()) == word; }

    bool name(std::string& taken) {
        const auto isNameByte = [](char c, bool first) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
                   (!first && ((c >= '0' && c <= '9') || c == '-' || c == '.'));
        };
        // The first byte may not be a digit, '-' or '.': "x-1" is a name, "1x" is not.
        const std::size_t start = at_;
        while (at_ < text_.size() && isNameByte(text_[at_], at_ == start)) ++at_;
        taken = std::string(text_.substr(start, at_ - start));
        return !taken.empty() || fail("a name expected");
    }

    // Text up to one of the stop bytes, references replaced; '<' is never
    // text.
    bool textUntil(char stop, std::string& taken) {
        // Stopping at `stop`, at '<' or at the end of the text all count as success, and the
        // caller checks which it was. Copying byte by byte cannot split a character wrongly,
        // because bytes of longer UTF-8 characters are never equal to these ASCII ones.
        while (at_ < text_.size() && text_[at_] != stop && text_[at_] != '<') {
            if (text_[at_] != '&') {
                taken += text_[at_++];
            } else if (!reference(taken)) {
                return false;
            }
        }
        return true;
    }

    bool reference(std::string& taken) {
        // at_ stays on the '&' until the reference is accepted, so an error names that byte.
        const std::size_t end = text_.find(';', at_);
        if (end == std::string_view::npos) return fail("a bare '&'");
        const std::string_view body = text_.substr(at_ + 1, end - at_ - 1);
        static const std::map<std::string_view, std::string_view> named{
            {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
        if (named.count(body)) {
            taken += named.at(body);
        } else if (body.size() > 1 && body[0] == '#') {
            // "#xE9" is hexadecimal with the digits "E9", "#233" the same character in decimal.
            const bool hex = body[1] == 'x';
            const std::string digits(body.substr(hex ? 2 : 1));
            // std::stoul would accept a sign or leading blanks and throw without digits, so the
            // digits are checked before it runs. Seven of them are at most 0xfffffff, which fits
            // the 32 bits.
            if (digits.empty() ||
                digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos ||
                digits.size() > 7) {
                return fail("a bad character reference");
            }
            const std::string character = utf8(static_cast<std::uint32_t>(std::stoul(digits, nullptr, hex ? 16 : 10)));
            std::size_t at = 0;
            std::uint32_t code = 0;
            // Refuses references such as &#0; or &#xD800;, whose codes are no XML characters.
            if (!nextCharacter(character, at, code)) return fail("a reference to no XML character");
            taken += character;
        } else {
            return fail("an unknown reference");
        }
        at_ = end + 1;
        return true;
    }

    bool attributes(XmlElement& element) {
        while (true) {
            // Two attributes need a blank between them, but the end of the tag may follow
            // directly. On success at_ is left on ">" or "/>" for element() to tell apart.
            const std::size_t before = at_;
            space();
            if (peek("/>") || peek(">")) return true;
            if (at_ == before) return fail("no blank before an attribute");
            std::string key;
            std::string value;
            if (!name(key)) return false;
            if (!peek("=\"")) return fail("an attribute without =\"");
            at_ += 2;
            if (!textUntil('"', value)) return false;
            if (!peek("\"")) return fail("'<' in an attribute value");
            ++at_;
            // emplace() does not replace an existing key, so its false result shows the repeated
            // name.
            if (!element.attributes.emplace(key, value).second) return fail("attribute " + key + " twice");
        }
    }

    bool element(XmlElement& element) {
        if (!peek("<")) return fail("an element expected");
        ++at_;
        if (!name(element.name) || !attributes(element)) return false;
        if (peek("/>")) {
            at_ += 2;
            return true;
        }
        ++at_;
        // Each pass takes some text or one child. The closing tag is tried before a child because
        // both begin with '<'; when the text runs out first, the next pass reports the element as
        // not closed.
        while (!peek("</")) {
            if (at_ >= text_.size()) return fail("element " + element.name + " not closed");
            if (!peek("<")) {
                if (!textUntil('<', element.text)) return false;
                continue;
            }
            // The child is read in place. The reference stays valid during the call, which adds
            // only to the child's own children.
            element.children.emplace_back();
            if (!this->element(element.children.back())) return false;
        }
        at_ += 2;
        std::string closing;
        // Blanks may follow the closing name but not precede it: "</a >" is read, "</ a>" is
        // refused.
        if (!name(closing) || closing != element.name) return fail("element " + element.name + " closed as " + closing);
        space();
        if (!peek(">")) return fail("a closing tag without '>'");
        ++at_;
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::string error_;
};

}  // namespace xml_detail

// The document's root element, or nothing with the reason in `error`.
inline std::optional<XmlElement> parseXml(std::string_view document, std::string& error) {
    return xml_detail::Reader(document).document(error);
}
