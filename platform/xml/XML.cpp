/*
 * Parses text into a pugixml document shared by every XML node taken from it. Elements are read by
 * child name, and their text is the joined, trimmed pieces below them. Parse errors, a second root
 * element and a missing root are all thrown as XMLSyntaxError.
 */
#include "platform/xml/XML.h"

namespace platform {
namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string trimmed(const char* s) {
  std::string t(s);
  size_t b = 0, e = t.size();
  while (b < e && isSpace(t[b])) ++b;
  while (e > b && isSpace(t[e - 1])) --e;
  return t.substr(b, e - b);
}

void collectText(pugi::xml_node node, std::string& out) {
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
      // Each piece is trimmed on its own, so <a> x <b>y</b></a> reads as "xy".
      out += trimmed(c.value());
    } else if (c.type() == pugi::node_element) {
      collectText(c, out);
    }
  }
}

}  // namespace

XML XML::parse(const std::string& text) {
  auto doc = std::make_shared<pugi::xml_document>();
  const pugi::xml_parse_result result = doc->load_buffer(text.data(), text.size());
  if (!result) {
    throw XMLSyntaxError(std::string(result.description()) + " at offset " +
                         std::to_string(result.offset));
  }
  pugi::xml_node root;
  // Only element children count: comments, processing instructions and declarations around the
  // root are skipped.
  for (pugi::xml_node c = doc->first_child(); c; c = c.next_sibling()) {
    if (c.type() != pugi::node_element) continue;
    if (root) throw XMLSyntaxError("more than one root element");
    root = c;
  }
  if (!root) throw XMLSyntaxError("no root element");
  return XML(std::move(doc), root);
}

XML XML::child(const std::string& name) const {
  if (!node_) return XML();
  // The child shares doc_, so the document lives as long as any node read from it.
  return XML(doc_, node_.child(name.c_str()));
}

std::string XML::text() const {
  std::string out;
  if (node_) collectText(node_, out);
  return out;
}

}  // namespace platform
