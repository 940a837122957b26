#pragma once

#include "shell/NamedCode.h"

#include <QComboBox>

// A drop-down list of names that offers only its entries (typing is ignored); each entry keeps its code.
namespace ChoiceBox {

inline void fill(QComboBox *box, const QList<NamedCode> &choices)
{
    box->clear();
    for (const NamedCode &choice : choices)
        box->addItem(choice.name, choice.code);
}

// Shows the entry with this code; none when there is no such entry.
inline void select(QComboBox *box, int code)
{
    box->setCurrentIndex(box->findData(code));
}

} // namespace ChoiceBox
