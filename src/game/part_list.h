#pragma once

#include <initializer_list>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/game_context.h"

namespace veltrane::game {

// The parts of the context that a library owns, each written once, in the order they are made:
// a part after the parts its constructor reads. A library's list starts from the list of the
// library below it (SimulationParts() begins with MapParts()), so the top library's list is every
// part of the game in the libraries' order, and assembling a context is installing that one list.
// A part read through Get that no list names is a MissingPart with its name.
class PartList {
public:
    // Parts made from nothing, or from the context itself when they take it.
    template <class... Parts>
    PartList& Add() {
        Append({EntryOf<Parts>()...});
        return *this;
    }

    // Parts the assembly puts in itself from what only it has (a service it attaches, the map
    // services the game scene's build makes for its city): listed so that an assembly that leaves
    // one out is caught, never made by InstallIn.
    template <class... Parts>
    PartList& AddFromAssembly() {
        Append({Entry{&typeid(Parts), nullptr,
                      [](const GameContext& context) { return context.Find<Parts>() != nullptr; }}...});
        return *this;
    }

    // Makes every part the context lacks, in the list's order; a part already there stays.
    void InstallIn(GameContext& context) const;
    // The names of the listed parts the context lacks, in the list's order (those the assembly
    // puts in too).
    std::vector<std::string> MissingFrom(const GameContext& context) const;
    // Every listed part's name, in the list's order.
    std::vector<std::string> Names() const;

private:
    struct Entry {
        const std::type_info* type;
        void (*install)(GameContext&);  // null for a part the assembly puts in
        bool (*held)(const GameContext&);
    };
    void Append(std::initializer_list<Entry> entries);

    template <class Part>
    static Entry EntryOf() {
        return Entry{&typeid(Part), [](GameContext& context) { context.Install<Part>(); },
                     [](const GameContext& context) { return context.Find<Part>() != nullptr; }};
    }

    std::vector<Entry> entries_;
};

}  // namespace veltrane::game
