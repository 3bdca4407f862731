#include "app/state_dump.h"

#include "app/json_writer.h"
#include "runtime/button.h"
#include "runtime/list_component.h"
#include "runtime/loader.h"
#include "runtime/sound.h"
#include "runtime/trace.h"
#include "runtime/window_services.h"
#include "text/text_block.h"

namespace app {

namespace {

void writeNode(JsonWriter& json, const rt::DisplayObject& node) {
    json.beginObject();
    json.key("name");
    if (node.name().empty()) json.null(); else json.value(node.name());
    json.key("class").value(node.className());
    json.key("type").value(rt::nodeTypeName(node.type()));
    json.key("x").value(node.x()).key("y").value(node.y());
    json.key("scaleX").value(node.scaleX()).key("scaleY").value(node.scaleY());
    json.key("rotation").value(node.rotation()).key("alpha").value(node.alpha());
    json.key("visible").value(node.visible());
    const rt::Rect b = node.stageBounds();
    json.key("bounds").beginArray().value(b.x).value(b.y).value(b.w).value(b.h).endArray();
    switch (node.type()) {
        case rt::NodeType::Clip: {
            const auto& clip = static_cast<const rt::Clip&>(node);
            json.key("frame").value(clip.currentFrame()).key("totalFrames").value(clip.totalFrames());
            json.key("label");
            if (const auto label = clip.currentLabel()) json.value(*label); else json.null();
            json.key("playing").value(clip.isPlaying());
            break;
        }
        case rt::NodeType::Button:
            json.key("state").value(rt::buttonStateName(static_cast<const rt::Button&>(node).state()));
            break;
        case rt::NodeType::Loader: {
            const auto& loader = static_cast<const rt::Loader&>(node);
            json.key("source").value(loader.source()).key("loaded").value(loader.loaded());
            break;
        }
        case rt::NodeType::Text: {
            const auto& block = static_cast<const text::TextBlock&>(node);
            json.key("text").value(block.text()).key("kind").value(block.isNamedField() ? "field" : "static");
            break;
        }
        case rt::NodeType::List: {
            const auto& list = static_cast<const rt::ListComponent&>(node);
            json.key("items").beginArray();
            for (const auto& item : list.items()) json.value(item.label);
            json.endArray();
            json.key("selected");
            if (const auto index = list.selectedIndex()) json.value(static_cast<double>(*index)); else json.null();
            break;
        }
        case rt::NodeType::Shape:
        case rt::NodeType::Picture:
            break;
    }
    if (const auto& transition = node.transition()) {
        json.key("transition").beginObject();
        json.key("effect").value(rt::effectName(transition->effect));
        json.key("shown").value(transition->shown());
        json.endObject();
    }
    json.key("children").beginArray();
    for (const auto& child : node.children()) writeNode(json, *child);
    json.endArray();
    json.endObject();
}

}  // namespace

std::string stateDump(const rt::Stage& stage) {
    JsonWriter json;
    const auto& services = rt::WindowServices::instance();
    json.beginObject();
    json.key("tick").value(stage.tickCount());
    json.key("fullScreen").value(services.fullScreen());
    json.key("cursor").value(stage.cursor() == rt::Cursor::Hand ? "hand" : "auto");
    json.key("exit");
    if (const auto& request = services.exitRequest())
        json.value(request->quitCommand ? std::string("quit") : "exit " + std::to_string(request->status));
    else
        json.null();
    json.key("sounds").beginArray();
    for (const auto& record : rt::soundLog()) {
        json.beginObject().key("tick").value(record.tick).key("op").value(record.op);
        if (!record.sound.empty()) json.key("sound").value(record.sound);
        json.endObject();
    }
    json.endArray();
    json.key("trace").beginArray();
    for (const auto& line : rt::traceLog()) json.value(line);
    json.endArray();
    json.key("root");
    if (stage.root()) writeNode(json, *stage.root()); else json.null();
    json.endObject();
    return json.str() + "\n";
}

}  // namespace app
