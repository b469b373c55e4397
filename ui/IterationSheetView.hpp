// The table of iterations: every approximation of a solve under a header that stays in view, a
// switch to every digit, and copying rows as a spreadsheet takes them.
#pragma once

#include <QWidget>

#include "ui/IterationSheet.hpp"

class QCheckBox;
class QLabel;
class QTableView;
class IterationSheetModel;

class IterationSheetView final : public QWidget {
  public:
    explicit IterationSheetView(QWidget* parent);

    void Fill(const TIterationSheet& sheet);
    // Header and selected rows in the form shown; everything with all = true.
    void Copy(bool all) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowGap();

    QLabel* caption_;
    QCheckBox* everyDigit_;
    QTableView* view_;
    IterationSheetModel* model_;
};
