// Base of every control on a form: a Qt widget seen through the operations the form uses.
#pragma once

#include <string>

class QWidget;

// Edges of its parent a control keeps its distance to when the parent is resized. Anchored on
// both sides of a direction, it stretches; on the far side only, it moves along.
enum TAnchor : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

class TControl {
  public:
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;
    virtual ~TControl() = default;  // the parent widget owns and deletes the Qt widget

    void SetBounds(int left, int top, int width, int height);
    // Left and top unless told; the distances are taken from the bounds and the parent's size as
    // they stand when this is called.
    void SetAnchors(unsigned anchors);
    // Character height in pixels of a sans-serif face with Cyrillic glyphs.
    void SetFontHeight(int pixels);
    // What a screen reader calls the control.
    void SetAccessibleName(const std::string& name);
    virtual void SetFocus();
    bool Focused() const;
    bool Visible() const;

    // The Qt widget, for the widget layer itself and for tests.
    QWidget* Handle() const { return widget_; }

  protected:
    explicit TControl(QWidget* widget) : widget_(widget) {}

  private:
    QWidget* widget_;
};
