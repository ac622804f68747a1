/*
 * Runs a part list over a context: construction installs the entries in order, and MissingFrom
 * then asks each entry's own test what is still absent.
 */
#include "game/part_list.h"

namespace veltrane::game {

GameContext::GameContext(const PartList& parts) { parts.InstallIn(*this); }

void PartList::Append(std::initializer_list<Entry> entries) { entries_.insert(entries_.end(), entries); }

void PartList::InstallIn(GameContext& context) const {
    for (const Entry& entry : entries_) {
        // Parts from AddFromAssembly have a null install and are passed over here; MissingFrom
        // still reports them until they are put in.
        if (entry.install) entry.install(context);
    }
}

std::vector<std::string> PartList::MissingFrom(const GameContext& context) const {
    std::vector<std::string> missing;
    for (const Entry& entry : entries_) {
        if (!entry.held(context)) missing.push_back(PartName(*entry.type));
    }
    return missing;
}

std::vector<std::string> PartList::Names() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const Entry& entry : entries_) names.push_back(PartName(*entry.type));
    return names;
}

}  // namespace veltrane::game
