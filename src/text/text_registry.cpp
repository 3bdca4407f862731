#include "text/text_registry.h"

#include <map>
#include <set>

#include "runtime/trace.h"

namespace text {

namespace {

// What an owner under construction has declared so far; dropped once the owner has
// finished every kind it declared.
struct Declarations {
    std::set<BlockKind> declared;
    std::set<BlockKind> finished;
    std::set<bool> frameVarying;
};

std::map<const rt::DisplayObject*, Declarations>& underConstruction() {
    // Allocated once and left undeleted, so the table stays usable while other static objects are
    // destroyed at exit.
    static auto* const owners = new std::map<const rt::DisplayObject*, Declarations>;
    return *owners;
}

const char* kindName(BlockKind kind) { return kind == BlockKind::NamedField ? "named fields" : "static texts"; }

std::optional<rt::PlacementSetup> placeInClip(rt::Clip& clip, std::shared_ptr<const BlockRecord> record,
                                              std::shared_ptr<TextBlock>* slot, rt::Point at) {
    const auto* range = std::get_if<rt::FrameRange>(&record->placement);
    if (!range) {
        rt::trace("Text block " + record->name + " of clip " + clip.className() + " has no frame range");
        return std::nullopt;
    }
    const rt::FrameRange shown = record->frameVarying ? *range : rt::FrameRange{1, clip.totalFrames()};
    std::shared_ptr<TextBlock> early;
    if (record->presentAtStart) {
        early = std::make_shared<TextBlock>(*record);
        early->setPosition(at.x, at.y);
        if (slot) *slot = early;
    }
    // Making a block has no effect beyond it, so the clip may make it ahead of its frame.
    auto make = [record, early]() mutable {
        auto block = early ? std::move(early) : std::make_shared<TextBlock>(*record);
        early.reset();
        return block;
    };
    rt::PlacementSetup placement =
        slot ? clip.place(*slot, record->name, shown, std::move(make)) : clip.place(shown, std::move(make));
    placement.at({at.x, at.y});
    return placement;
}

std::shared_ptr<TextBlock> captionNamed(rt::Button& button, const std::string& name) {
    for (auto state : {rt::FaceState::Up, rt::FaceState::Over, rt::FaceState::Down})
        for (const auto& part : button.faceParts(state))
            if (part->type() == rt::NodeType::Text && part->name() == name)
                return std::static_pointer_cast<TextBlock>(part);
    return nullptr;
}

void placeOnFace(rt::Button& button, const BlockRecord& record, std::shared_ptr<TextBlock>* slot, rt::Point at) {
    const auto* placement = std::get_if<StatePlacement>(&record.placement);
    if (!placement || placement->state == rt::FaceState::Hit) {
        rt::trace("Text block " + record.name + " of button " + button.className() + " has no up, over or down state");
        return;
    }
    // An unnamed block is never shared. For a name already on a face, that caption is reused, and
    // the content and position of this record are not applied.
    auto caption = record.name.empty() ? nullptr : captionNamed(button, record.name);
    if (!caption) {
        caption = std::make_shared<TextBlock>(record);
        caption->setPosition(at.x, at.y);
    }
    // A negative stacking position counts as 0, the back of the face.
    button.insertFacePart(placement->state, static_cast<std::size_t>(std::max(0, placement->stackPosition)), caption);
    if (slot) *slot = caption;
}

}  // namespace

std::optional<rt::PlacementSetup> declareBlock(BlockRecord record, std::shared_ptr<TextBlock>* slot, rt::Point at) {
    rt::DisplayObject* owner = record.owner;
    if (!owner) {
        rt::trace("Text block " + record.name + " declared without an owner");
        return std::nullopt;
    }
    Declarations& declarations = underConstruction()[owner];
    if (declarations.finished.contains(record.kind))
        rt::trace("Text block " + record.name + " declared after the " + kindName(record.kind) + " of " +
                  owner->className() + " were finished");
    declarations.declared.insert(record.kind);
    declarations.frameVarying.insert(record.frameVarying);

    if (owner->type() == rt::NodeType::Clip)
        return placeInClip(static_cast<rt::Clip&>(*owner), std::make_shared<const BlockRecord>(std::move(record)), slot,
                           at);
    if (owner->type() == rt::NodeType::Button)
        placeOnFace(static_cast<rt::Button&>(*owner), record, slot, at);
    else
        rt::trace("Text block " + record.name + " declared by " + owner->className() + ", which is no clip or button");
    return std::nullopt;
}

void finishDeclarations(rt::DisplayObject& owner, BlockKind kind) {
    auto& owners = underConstruction();
    const auto it = owners.find(&owner);
    if (it == owners.end() || !it->second.declared.contains(kind)) {
        rt::trace(owner.className() + " finished " + kindName(kind) + " it never declared");
        return;
    }
    Declarations& declarations = it->second;
    declarations.finished.insert(kind);
    // With both kinds declared, finishing the named fields leaves the sets unequal and the entry
    // in place; finishing the static texts then makes them equal.
    if (declarations.finished != declarations.declared) return;
    if (declarations.frameVarying.size() > 1)
        rt::trace(owner.className() + " declared blocks both with and without the frame-varying flag");
    // Erasing the entry also lets a later owner at the same address start afresh.
    owners.erase(it);
}

}  // namespace text
