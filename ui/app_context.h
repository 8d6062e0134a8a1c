// What the windows share: the run's state and the one current instance of each window.
#pragma once

#include <QPointer>

#include "data/module1.h"

namespace ui {

class Form1;
class Form2;
class Form3;
class Form4;
class Form5;

struct AppContext {
    data::Module1 module;
    // The main window lives for the whole run; the other four exist only while open and their
    // pointers turn null when they are discarded.
    QPointer<Form1> form1;
    QPointer<Form2> form2;
    QPointer<Form3> form3;
    QPointer<Form4> form4;
    QPointer<Form5> form5;
};

}  // namespace ui
