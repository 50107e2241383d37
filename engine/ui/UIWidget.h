#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/UIGeometry.h"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

namespace engine {

class Material;
class UIImage;
struct UIDrawCall;
class UIPanel;

enum class UIPivot {
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Left = 3,
    Center = 4,
    Right = 5,
    BottomLeft = 6,
    Bottom = 7,
    BottomRight = 8
};

// Something drawn by a panel: a rectangle of the interface with a depth, colour and
// alpha, which fills its own quads. A plain UIWidget draws nothing; it sizes and fades
// what lies under it.
class UIWidget : public Component {
    ENGINE_COMPONENT(UIWidget)
    void fields(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

    int depth() const { return depth_; }
    void setDepth(int depth);
    const Color& color() const { return color_; }
    void setColor(const Color& c);
    float alpha() const { return color_.a; }
    void setAlpha(float a);
    // Own alpha times the alpha of the widgets and panels above it.
    float finalAlpha() const;
    // The alpha inherited from above (finalAlpha without this widget's own).
    float inheritedAlpha() const;

    int width() const { return width_; }
    int height() const { return height_; }
    void setWidth(int w);
    void setHeight(int h);
    void setDimensions(int w, int h);
    UIPivot pivot() const { return pivot_; }
    void setPivot(UIPivot p);
    // x 0 at the left edge to 1 at the right, y 0 at the bottom to 1 at the top.
    glm::vec2 pivotOffset() const { return pivotOffset(pivot_); }
    static glm::vec2 pivotOffset(UIPivot p);
    // The part of the rectangle that is drawn, as fractions (x0, y0, x1, y1).
    const glm::vec4& drawRegion() const { return drawRegion_; }
    void setDrawRegion(const glm::vec4& region);

    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec3, 4> localCorners() const;
    std::array<glm::vec3, 4> worldCorners() const;
    // The drawn rectangle in local space (x0, y0, x1, y1), after the draw region.
    glm::vec4 drawingDimensions() const;

    // Asks for the geometry to be filled again before the next draw.
    void markAsChanged() { changed_ = true; }
    bool hasChanged() const { return changed_ || outdated(); }
    // The quads as last filled, including what post-fill listeners changed; fills now
    // when something changed.
    const UIGeometry& geometry();
    virtual const UIImage* image() const { return nullptr; }
    virtual void makePixelPerfect() {}

    UIPanel* panel() const;
    // Finds the owning panel again (after the object moved to another parent).
    void invalidatePanel();

    // Raised after each fill with (widget, buffer offset, vertices, uvs, colours); listeners
    // may rewrite the three buffers.
    Event<UIWidget&, int, std::vector<glm::vec3>&, std::vector<glm::vec2>&, std::vector<Color32>&> onPostFill;

    // A material to draw this widget with in place of the kit's own (a texture widget's
    // material, a sprite's overlay); widgets with different materials are not batched.
    void setMaterial(std::shared_ptr<Material> m);
    const std::shared_ptr<Material>& material() const { return material_; }
    // Raised once a frame while the widget is drawn with a material, with that material,
    // so effects can set its properties just before it is drawn.
    Event<Material&> onRender;
    // The draw call that drew the widget last, or none (not drawn, or its panel rebuilt).
    const UIDrawCall* drawCall() const;

protected:
    virtual void fill(UIGeometry& /*g*/) {}
    // True when something outside the widget (a font's image) asks for a refill.
    virtual bool outdated() const { return false; }
    virtual void onDimensionsChanged() {}
    Color32 drawColor() const { return Color32::from(color_); }

    int depth_ = 0;
    Color color_ = Color::white();
    UIPivot pivot_ = UIPivot::Center;
    int width_ = 100;
    int height_ = 100;
    glm::vec4 drawRegion_{0, 0, 1, 1};

private:
    friend class UIPanel;
    void refill();
    UIWidget* findParentWidget() const;
    // inheritedAlpha with the panel's final alpha already known (the panel's per-frame pass).
    float inheritedAlpha(float panelAlpha) const;

    bool changed_ = true;
    UIGeometry geometry_;
    Ref<UIPanel> panel_;
    Ref<UIWidget> parent_; // the nearest widget above, below the same panel
    GameObject* lastParentObject_ = nullptr;
    bool panelSearched_ = false;
    // Kept by the panel between frames.
    glm::vec4 worldBounds_{0};
    unsigned lastTransformVersion_ = ~0u;
    // The matrix worldBounds_ was found with: a version bump that leaves it as it was
    // (a parent set to where it already is) moves nothing.
    glm::mat4 lastMatrix_{0};
    float lastInheritedAlpha_ = -1;
    // Filled since the panel last looked (a label may lay itself out for its size).
    bool geometryChanged_ = true;
    bool registered_ = false;
    std::shared_ptr<Material> material_;
    // Where the panel wrote the widget's vertices: the batch and the first vertex in it.
    int drawCallIndex_ = -1;
    std::size_t drawOffset_ = 0;
    std::size_t drawCount_ = 0;
};

} // namespace engine
