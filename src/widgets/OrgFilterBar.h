#pragma once

#include "personnel/OrgLists.h"

#include <QGroupBox>

class ChoiceBox;
class QGridLayout;
class Session;
struct PersonnelFilter;

// The six working-system lists that narrow a list of people: "Grup", "Bölüm", "Servis", "Durum", "Görev",
// "Firma", each a drop-down with no choice at first. A window adds its own rows below them through grid().
// The boxes are named groupList, departmentList, serviceList, statusList, jobList and companyList.
class OrgFilterBar : public QGroupBox
{
    Q_OBJECT

public:
    // `pairsPerRow` caption-and-list pairs stand side by side; a window that shows the lists in an order of
    // its own names it in `order`.
    OrgFilterBar(Session &session, const QString &title, QWidget *parent, int pairsPerRow = 2,
                 const QList<OrgList> &order = {});

    ChoiceBox *box(OrgList list) const;
    // Windows whose labels read otherwise ("Grubu", "Bölümü", ...) rename the caption of a list.
    void setCaption(OrgList list, const QString &caption);
    // Writes the six chosen codes into the filter (0 for no choice) and leaves the rest of it alone.
    void fill(PersonnelFilter &filter) const;
    // Shows the six codes of the filter (an unknown code or 0 leaves a list without choice).
    void showCodes(const PersonnelFilter &filter);
    void clearChoices();
    void setListsEnabled(bool enabled);

    QGridLayout *grid() const { return m_grid; }
    // The first free row of grid().
    int nextRow() const;

signals:
    // A list's choice changed.
    void changed();

private:
    QGridLayout *m_grid = nullptr;
    QList<std::pair<OrgList, ChoiceBox *>> m_boxes;
    int m_pairsPerRow = 2;
};
