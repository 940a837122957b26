#include "OrgFilterBar.h"

#include "WindowKit.h"
#include "personnel/PersonnelFilter.h"
#include "shell/Session.h"

#include <QGridLayout>
#include <QLabel>

namespace {

// The lists in the order of the bar, with the names of their boxes.
struct ListBox
{
    OrgList list;
    const char *objectName;
};
const ListBox Lists[] = {
    {OrgList::Group, "groupList"},     {OrgList::Department, "departmentList"},
    {OrgList::Service, "serviceList"}, {OrgList::Status, "statusList"},
    {OrgList::Job, "jobList"},         {OrgList::Company, "companyList"},
};

} // namespace

OrgFilterBar::OrgFilterBar(Session &session, const QString &title, QWidget *parent, int pairsPerRow)
    : QGroupBox(title, parent)
    , m_grid(new QGridLayout(this))
    , m_pairsPerRow(pairsPerRow)
{
    int index = 0;
    for (const ListBox &list : Lists) {
        auto *box = new ChoiceBox(this);
        box->setObjectName(QString::fromLatin1(list.objectName));
        WindowKit::guarded(session, [&] { box->setEntries(OrgLists::entries(session.dmod(), list.list)); });
        auto *caption = new QLabel(OrgLists::columns(list.list).caption, this);
        caption->setBuddy(box);
        m_grid->addWidget(caption, index / pairsPerRow, (index % pairsPerRow) * 2);
        m_grid->addWidget(box, index / pairsPerRow, (index % pairsPerRow) * 2 + 1);
        m_boxes.append({list.list, box});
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

void OrgFilterBar::setListsEnabled(bool enabled)
{
    for (const auto &entry : std::as_const(m_boxes))
        entry.second->setEnabled(enabled);
}

int OrgFilterBar::nextRow() const
{
    return (int(std::size(Lists)) + m_pairsPerRow - 1) / m_pairsPerRow;
}
