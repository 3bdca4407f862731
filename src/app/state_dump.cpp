#include "app/state_dump.h"

#include "app/report_json.h"
#include "runtime/button.h"
#include "runtime/list_component.h"
#include "runtime/loader.h"
#include "runtime/sound.h"
#include "runtime/text_node.h"
#include "runtime/trace.h"
#include "runtime/window_services.h"

namespace app {

namespace {

Json nodeJson(const rt::DisplayObject& node) {
    Json json;
    json["name"] = jsonName(node.name());
    json["class"] = node.className();
    json["type"] = rt::nodeTypeName(node.type());
    json["x"] = jsonNumber(node.x());
    json["y"] = jsonNumber(node.y());
    json["scaleX"] = jsonNumber(node.scaleX());
    json["scaleY"] = jsonNumber(node.scaleY());
    json["rotation"] = jsonNumber(node.rotation());
    json["alpha"] = jsonNumber(node.alpha());
    json["visible"] = node.visible();
    const rt::Rect b = node.stageBounds();
    json["bounds"] = {jsonNumber(b.x), jsonNumber(b.y), jsonNumber(b.w), jsonNumber(b.h)};
    switch (node.type()) {
        case rt::NodeType::Clip: {
            const auto& clip = static_cast<const rt::Clip&>(node);
            json["frame"] = clip.currentFrame();
            json["totalFrames"] = clip.totalFrames();
            const auto label = clip.currentLabel();
            json["label"] = label ? Json(*label) : Json(nullptr);
            json["playing"] = clip.isPlaying();
            break;
        }
        case rt::NodeType::Button:
            json["state"] = rt::buttonStateName(static_cast<const rt::Button&>(node).state());
            break;
        case rt::NodeType::Loader: {
            const auto& loader = static_cast<const rt::Loader&>(node);
            json["source"] = loader.source();
            json["loaded"] = loader.loaded();
            break;
        }
        case rt::NodeType::Text: {
            const auto& block = static_cast<const rt::TextNode&>(node);
            json["text"] = block.text();
            json["kind"] = block.isNamedField() ? "field" : "static";
            break;
        }
        case rt::NodeType::List: {
            const auto& list = static_cast<const rt::ListComponent&>(node);
            Json items = Json::array();
            for (const auto& item : list.items()) items.push_back(item.label);
            json["items"] = std::move(items);
            const auto index = list.selectedIndex();
            json["selected"] = index ? Json(*index) : Json(nullptr);
            break;
        }
        case rt::NodeType::Shape:
        case rt::NodeType::Picture:
            break;
    }
    if (const auto& transition = node.transition())
        json["transition"] = {{"effect", rt::effectName(transition->effect)}, {"shown", jsonNumber(transition->shown())}};
    Json children = Json::array();
    for (const auto& child : node.children()) children.push_back(nodeJson(*child));
    json["children"] = std::move(children);
    return json;
}

}  // namespace

std::string stateDump(const rt::Stage& stage) {
    const auto& services = rt::WindowServices::instance();
    Json json;
    json["tick"] = stage.tickCount();
    json["fullScreen"] = services.fullScreen();
    json["cursor"] = stage.cursor() == rt::Cursor::Hand ? "hand" : "auto";
    if (const auto& request = services.exitRequest())
        json["exit"] = request->quitCommand ? std::string("quit") : "exit " + std::to_string(request->status);
    else
        json["exit"] = nullptr;
    Json sounds = Json::array();
    for (const auto& record : rt::soundLog()) {
        Json entry = {{"tick", record.tick}, {"op", record.op}};
        if (!record.sound.empty()) entry["sound"] = record.sound;
        sounds.push_back(std::move(entry));
    }
    json["sounds"] = std::move(sounds);
    json["trace"] = rt::traceLog();
    json["muted"] = rt::soundsMuted();
    if (const rt::Button* focused = stage.focused()) {
        const rt::Rect b = focused->hitBounds();
        json["focus"] = {{"name", jsonName(focused->name())},
                         {"class", focused->className()},
                         {"bounds", {jsonNumber(b.x), jsonNumber(b.y), jsonNumber(b.w), jsonNumber(b.h)}}};
    } else {
        json["focus"] = nullptr;
    }
    json["root"] = stage.root() ? nodeJson(*stage.root()) : Json(nullptr);
    // The program's own controls, over every movie.
    json["overlay"] = stage.overlay() ? nodeJson(*stage.overlay()) : Json(nullptr);
    return reportText(json);
}

}  // namespace app
