/*
 * Holds registry keys as a tree in which each node owns its sub-keys and values and finds both
 * through hash maps keyed by the folded name. The maps only point into the vectors, by node
 * address for sub-keys and by position for values, so each change to a vector must be matched in
 * its map. Sub-keys are sorted when listed, values never.
 */
#include "registry_tree.h"

#include <algorithm>
#include <utility>

namespace win {

// Only the bytes a to z change, so "Software" becomes "SOFTWARE" and bytes above ASCII stay as
// they are, whatever the locale.
std::string FoldRegistryName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return folded;
}

// The folded name is made from m_name because the parameter has been moved from by then; this
// relies on m_name being declared first.
RegistryNode::RegistryNode(std::string name) : m_name(std::move(name)), m_folded(FoldRegistryName(m_name)) {}

// Sorts at most once after an out-of-order addition. Sorting moves the owning pointers, not the
// nodes, so the addresses in m_subKeyIndex stay good.
const std::vector<std::unique_ptr<RegistryNode>>& RegistryNode::SubKeys() const {
  if (!m_subKeysSorted) {
    std::sort(m_subKeys.begin(), m_subKeys.end(),
              [](const std::unique_ptr<RegistryNode>& a, const std::unique_ptr<RegistryNode>& b) {
                return a->m_folded < b->m_folded;
              });
    m_subKeysSorted = true;
  }
  return m_subKeys;
}

const RegistryNode* RegistryNode::FindSubKey(std::string_view name) const {
  const auto it = m_subKeyIndex.find(FoldRegistryName(name));
  return it == m_subKeyIndex.end() ? nullptr : it->second;
}

RegistryNode* RegistryNode::FindSubKey(std::string_view name) {
  return const_cast<RegistryNode*>(std::as_const(*this).FindSubKey(name));
}

RegistryNode& RegistryNode::AddSubKey(std::string_view name) {
  const auto [it, added] = m_subKeyIndex.try_emplace(FoldRegistryName(name), nullptr);
  if (!added) return *it->second;
  auto key = std::make_unique<RegistryNode>(std::string(name));
  // Appending after a smaller folded name keeps the order: A, C then D stays sorted, while A, C
  // then B clears the flag.
  if (!m_subKeys.empty() && !(m_subKeys.back()->m_folded < key->m_folded)) m_subKeysSorted = false;
  it->second = key.get();
  m_subKeys.push_back(std::move(key));
  return *it->second;
}

// Destroys the whole subtree without asking whether the key has sub-keys; that check is the
// caller's.
bool RegistryNode::RemoveSubKey(std::string_view name) {
  const auto it = m_subKeyIndex.find(FoldRegistryName(name));
  if (it == m_subKeyIndex.end()) return false;
  const RegistryNode* key = it->second;
  m_subKeyIndex.erase(it);
  m_subKeys.erase(std::find_if(m_subKeys.begin(), m_subKeys.end(),
                               [key](const std::unique_ptr<RegistryNode>& k) { return k.get() == key; }));
  return true;
}

// The pointer is good only until a value is added or removed, since either may move the elements
// of m_values.
const RegistryValue* RegistryNode::FindValue(std::string_view name) const {
  const auto it = m_valueIndex.find(FoldRegistryName(name));
  return it == m_valueIndex.end() ? nullptr : &m_values[it->second];
}

// Overwriting keeps the value's place and the case of its first name. Storing an identical type
// and data returns false.
bool RegistryNode::SetValue(std::string_view name, DWORD type, std::string_view data) {
  const auto [it, added] = m_valueIndex.try_emplace(FoldRegistryName(name), m_values.size());
  if (added) {
    m_values.push_back({std::string(name), type, std::string(data)});
    return true;
  }
  RegistryValue& value = m_values[it->second];
  if (value.type == type && value.data == data) return false;
  value.type = type;
  value.data.assign(data);
  return true;
}

bool RegistryNode::RemoveValue(std::string_view name) {
  const auto it = m_valueIndex.find(FoldRegistryName(name));
  if (it == m_valueIndex.end()) return false;
  const std::size_t position = it->second;
  m_valueIndex.erase(it);
  m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(position));
  // Values behind the removed one have moved up by one: with positions 0, 1 and 2, removing 1
  // turns 2 into 1.
  for (auto& [folded, index] : m_valueIndex)
    if (index > position) --index;
  return true;
}

}  // namespace win
