/*
 * Builds a group box of captioned drop-down lists, one per working-system list, laid out on a grid
 * that windows can extend with rows of their own. Each box is kept with its list kind in m_boxes,
 * which fill, showCodes, clearChoices, offerAll and setListsEnabled all walk. A change in any box
 * is passed on as changed(). Code 0 means no choice, or the entry for every row once offerAll has
 * added one.
 */
#include "OrgFilterBar.h"

#include "WindowKit.h"
#include "personnel/PersonnelFilter.h"
#include "shell/Session.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// The names of the lists' boxes.
const char *const BoxNames[] = {"groupList",   "departmentList", "statusList",
                                "serviceList", "jobList",        "companyList"};
// The bar's order when the window gives none.
const QList<OrgList> BarOrder = {OrgList::Group,  OrgList::Department, OrgList::Service,
                                 OrgList::Status, OrgList::Job,        OrgList::Company};

} // namespace

OrgFilterBar::OrgFilterBar(Session &session, const QString &title, QWidget *parent, int pairsPerRow,
                           const QList<OrgList> &order, Captions captions)
    : QGroupBox(title, parent)
    , m_grid(new QGridLayout(this))
    , m_pairsPerRow(pairsPerRow)
    , m_captions(captions)
{
    const bool above = captions == Captions::Above;
    // The lists take the width; the captions beside them keep theirs.
    for (int pair = 0; pair < pairsPerRow; ++pair)
        m_grid->setColumnStretch(above ? pair : pair * 2 + 1, 1);
    int index = 0;
    for (const OrgList list : order.isEmpty() ? BarOrder : order) {
        auto *box = new ChoiceBox(this);
        // The name is taken from BoxNames by the list's enum value, so it follows the list and not
        // its place in the bar.
        box->setObjectName(QString::fromLatin1(BoxNames[int(list)]));
        WindowKit::guarded(session, [&] { box->setEntries(OrgLists::entries(session.dmod(), list)); });
        auto *caption = new QLabel(OrgLists::columns(list).caption, this);
        caption->setBuddy(box);
        // With two pairs per row, the fourth list (index 3) is row 1, pair 1: beside, it fills
        // columns 2 and 3 of row 1; above, it fills rows 2 and 3 of column 1.
        const int row = index / pairsPerRow;
        const int pair = index % pairsPerRow;
        if (above) {
            m_grid->addWidget(caption, row * 2, pair);
            m_grid->addWidget(box, row * 2 + 1, pair);
        } else {
            m_grid->addWidget(caption, row, pair * 2);
            m_grid->addWidget(box, row, pair * 2 + 1);
        }
        m_boxes.append({list, box});
        connect(box, &QComboBox::currentIndexChanged, this, &OrgFilterBar::changed);
        ++index;
    }
}

ChoiceBox *OrgFilterBar::box(OrgList list) const
{
    for (const auto &[kind, box] : m_boxes) {
        if (kind == list)
            return box;
    }
    return nullptr;
}

void OrgFilterBar::setCaption(OrgList list, const QString &caption)
{
    const ChoiceBox *chosen = box(list);
    // The caption is found as the label whose buddy is that list's box.
    for (QLabel *label : findChildren<QLabel *>()) {
        if (label->buddy() == chosen)
            label->setText(caption);
    }
}

void OrgFilterBar::fill(PersonnelFilter &filter) const
{
    for (const auto &[list, chosen] : m_boxes)
        filter.setCode(list, chosen->code());
}

void OrgFilterBar::showCodes(const PersonnelFilter &filter)
{
    for (const auto &[list, chosen] : m_boxes)
        choose(chosen, filter.code(list));
}

void OrgFilterBar::clearChoices()
{
    for (const auto &entry : std::as_const(m_boxes))
        choose(entry.second, 0);
}

void OrgFilterBar::offerAll(const QString &text)
{
    m_allEntry = true;
    // Inserting and choosing the new entry can change each box's index and so emit changed().
    for (const auto &entry : std::as_const(m_boxes)) {
        entry.second->insertItem(0, text, 0);
        entry.second->setCurrentIndex(0);
    }
}

void OrgFilterBar::choose(ChoiceBox *box, int code) const
{
    // Code 0 goes to the entry for every row only after offerAll has put one at index 0.
    if (code == 0 && m_allEntry)
        box->setCurrentIndex(0);
    else
        box->setCode(code);
}

void OrgFilterBar::setListsEnabled(bool enabled)
{
    for (const auto &entry : std::as_const(m_boxes))
        entry.second->setEnabled(enabled);
}

int OrgFilterBar::nextRow() const
{
    // Rounds up: six lists at four per row take two rows, or four grid rows with captions above.
    const int rows = (int(m_boxes.size()) + m_pairsPerRow - 1) / m_pairsPerRow;
    return m_captions == Captions::Above ? rows * 2 : rows;
}
