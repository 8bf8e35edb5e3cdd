#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string>

#include "platform/system/Error.h"

namespace platform {

// Text that is not one well-formed XML document.
class XMLSyntaxError : public Error {
 public:
  explicit XMLSyntaxError(const std::string& detail)
      : Error(1090, "XML parser failure: element is malformed. " + detail) {}
};

// An element of a parsed document, or nothing. Reading goes by child element name and
// never fails: a missing child is an empty node whose text is "", so a text file that
// lacks a group or a key reads as empty texts. Copies share the document.
class XML {
 public:
  XML() = default;

  // The root element of the document; throws XMLSyntaxError when the text is not one
  // well-formed document.
  static XML parse(const std::string& text);

  // The first child element of that name, or an empty node.
  XML child(const std::string& name) const;
  XML operator[](const std::string& name) const { return child(name); }

  // The text content: the text and CDATA below the element in document order, each piece
  // without its leading and trailing white space; "" for an empty node.
  std::string text() const;
  std::string name() const { return node_ ? node_.name() : ""; }
  bool empty() const { return !node_; }
  explicit operator bool() const { return !empty(); }

 private:
  XML(std::shared_ptr<const pugi::xml_document> doc, pugi::xml_node node)
      : doc_(std::move(doc)), node_(node) {}

  std::shared_ptr<const pugi::xml_document> doc_;
  pugi::xml_node node_;
};

}  // namespace platform
