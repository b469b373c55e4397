// Draws a string grid's cells and makes its cell editors.
#pragma once

#include <QStyledItemDelegate>
#include <chrono>
#include <functional>

class GridModel;
class QKeyEvent;

// Fixed cells are drawn in the button-face colour. A text wider than the part of its cell in view
// ends in "…" there, and its tooltip holds the whole text. An editor (a CellEditor) writes every
// change of its text into the cell at once. Key presses in an editor go first to the view's key
// routing (editorKey), which returns true when it has dealt with the key.
class GridDelegate final : public QStyledItemDelegate {
  public:
    GridDelegate(GridModel& model, std::function<bool(QKeyEvent&)> editorKey, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // A closed editor goes ClosedEditorLife() later: a screen reader still at work on the focus
    // leaving it fails on one that is gone, and then says nothing of where the focus went.
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    // Five seconds, which a test of the delay shortens so as not to wait it out.
    static std::chrono::milliseconds ClosedEditorLife() { return closedEditorLife_; }
    static void SetClosedEditorLife(std::chrono::milliseconds life) { closedEditorLife_ = life; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    // Whether the cell drawn with this option shows less than its whole text.
    bool Elided(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // The cell's tooltip: its whole text where cut, then its note; empty where it has neither.
    QString Tip(const QStyleOptionViewItem& option, const QModelIndex& index) const;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    inline static std::chrono::milliseconds closedEditorLife_ = std::chrono::seconds(5);

    GridModel& model_;
    std::function<bool(QKeyEvent&)> editorKey_;
};
