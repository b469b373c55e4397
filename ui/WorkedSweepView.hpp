// The worked sweep: a sweep picked from those the table keeps, worked out line by line in a
// text the user can select, copy and have read out a line at a time.
#pragma once

#include <QWidget>

#include "ui/WorkedSweepSheet.hpp"

class QCheckBox;
class QComboBox;
class QTextBrowser;

class WorkedSweepView final : public QWidget {
  public:
    explicit WorkedSweepView(QWidget* parent);

    void Fill(const TWorkedSweepSheet& sheet);
    // The sweep shown (0 when none) and the text as shown, a line per formula.
    int Sweep() const;
    void SetSweep(int sweep);
    QString Text() const;
    // The whole text to the clipboard, as plain lines and as HTML.
    void CopyAll() const;

  private:
    void ShowSweep();

    TWorkedSweepSheet sheet_;
    QComboBox* sweep_;
    QCheckBox* everyDigit_;
    QCheckBox* wholeSums_;
    QTextBrowser* text_;
};
