/*
 * Turns XML property list text into a tree of boxed objects. Reading by path loads the bytes and
 * passes them to the text parser, which builds a pugixml document, finds the top-level dict and
 * descends through parseDict and parseValue; these two call each other for nested containers. The
 * first failure returns nullptr up the whole chain, so a caller gets a complete tree or nothing,
 * with the reason in the optional error string.
 */
#include "Plist.h"

#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

#include "Array.h"
#include "Dictionary.h"
#include "FileUtils.h"
#include "Value.h"

namespace gv {

namespace {
Object* parseValue(const pugi::xml_node& node, std::string* error);

// Keys and values are siblings in the XML, so the loop walks them in pairs and skips comments and
// stray text between them. An empty dict gives an empty Dictionary, not a failure.
Dictionary* parseDict(const pugi::xml_node& node, std::string* error) {
    Dictionary* dict = Dictionary::create();
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "key") != 0) {
            if (error) *error = std::string("expected <key>, found <") + child.name() + ">";
            return nullptr;
        }
        std::string key = child.text().get();
        pugi::xml_node valueNode = child.next_sibling();
        while (valueNode && valueNode.type() != pugi::node_element) valueNode = valueNode.next_sibling();
        if (!valueNode) {
            if (error) *error = "key without value: " + key;
            return nullptr;
        }
        Object* value = parseValue(valueNode, error);
        if (!value) return nullptr;
        dict->setObject(value, key);
        // Continue from the value, so that the loop's step lands on the next key. Without this the
        // value element would be checked as a key and the dict refused.
        child = valueNode;
    }
    return dict;
}

Object* parseValue(const pugi::xml_node& node, std::string* error) {
    const char* name = node.name();
    if (!std::strcmp(name, "string")) return String::create(node.text().get());
    // Text after the digits is ignored and text without digits gives 0: "12px" reads as 12.
    if (!std::strcmp(name, "integer")) return Integer::create(std::strtoll(node.text().get(), nullptr, 10));
    if (!std::strcmp(name, "real")) return Float::create(std::strtod(node.text().get(), nullptr));
    if (!std::strcmp(name, "true")) return Bool::create(true);
    if (!std::strcmp(name, "false")) return Bool::create(false);
    if (!std::strcmp(name, "dict")) return parseDict(node, error);
    if (!std::strcmp(name, "array")) {
        Array* array = Array::create();
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            Object* value = parseValue(child, error);
            // One bad element gives up the whole array; the inner call has already filled in the
            // error.
            if (!value) return nullptr;
            array->addObject(value);
        }
        return array;
    }
    if (error) *error = std::string("unknown element <") + name + ">";
    return nullptr;
}

Dictionary* parseDocument(const pugi::xml_document& doc, std::string* error) {
    pugi::xml_node root = doc.child("plist");
    // A bare <dict> is accepted only when there is no <plist> element at all.
    pugi::xml_node dict = root ? root.child("dict") : doc.child("dict");
    if (!dict) {
        if (error) *error = "no top-level <dict>";
        return nullptr;
    }
    return parseDict(dict, error);
}
}  // namespace

Dictionary* Plist::parseDictionary(const std::string& xml, std::string* error) {
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        if (error) *error = result.description();
        return nullptr;
    }
    return parseDocument(doc, error);
}

Dictionary* Plist::readDictionary(const std::string& path, std::string* error) {
    FileUtils::FileRead file = FileUtils::readRegularFile(path, kMaxBytes);
    // A truncated read still counts as ok(), so it is tested separately; the message below relies
    // on this, since an ok file can only get here by being too large.
    if (!file.ok() || file.truncated) {
        if (error)
            *error = "cannot read " + path + " (" +
                     (file.ok()             ? "larger than any property list"
                      : file.reason.empty() ? "missing"
                                            : file.reason) +
                     ")";
        return nullptr;
    }
    return parseDictionary(std::string(file.bytes.begin(), file.bytes.end()), error);
}

}  // namespace gv
