#pragma once
// What the tests of the results window share: the designs they show, and the user's ways to its
// controls.

#include "engine/DesignCalculation.h"
#include "engine/DesignRecord.h"
#include "tests/ui/ShowModally.h"
#include "ui/uMirdex_Results.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

// The main window's start-up values: 140 to 1300 MHz, 50 ohm, 25 mm, Tau 0.8, Sigma empty.
inline constexpr TDesignInput DefaultInput{140, 1300, 50, 25, 0.8, 0, true};
// 200 elements, the most a table holds.
inline constexpr TDesignInput LongTableInput{3, 440, 50, 25, 0.974, 0, true};

// Makes `input` the last calculated design, the one the window shows.
inline void Calculate(TDesignInput input)
{
    CalculateDesign(input, DesignResult);
}

// Puts the focus on a control the way the user does, with Tab from the first one.
inline void TabTo(QWidget* control)
{
    for (int step = 0; step < 4 && QApplication::focusWidget() != control; ++step)
        PressKey(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), control);
}

// F2 on the row's number, with the focus in the table: the in-place editor, or null.
inline QLineEdit* EditNumberOf(TfResults& results, int row)
{
    TabTo(results.lv1);
    results.lv1->setCurrentIndex(results.lv1->model()->index(row, 0));
    PressKey(Qt::Key_F2);
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}
