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
    // Where a list's caption stands: to its left, or above it.
    enum class Captions { Beside, Above };

    // `pairsPerRow` caption-and-list pairs stand side by side; a window that shows the lists in an order of
    // its own names it in `order`.
    OrgFilterBar(Session &session, const QString &title, QWidget *parent, int pairsPerRow = 2,
                 const QList<OrgList> &order = {}, Captions captions = Captions::Beside);

    ChoiceBox *box(OrgList list) const;
    // Windows whose labels read otherwise ("Grubu", "Bölümü", ...) rename the caption of a list.
    void setCaption(OrgList list, const QString &caption);
    // Writes the six chosen codes into the filter (0 for no choice) and leaves the rest of it alone.
    void fill(PersonnelFilter &filter) const;
    // Shows the six codes of the filter: 0 chooses the entry for every row where the lists have one, else
    // (like an unknown code) leaves a list without choice.
    void showCodes(const PersonnelFilter &filter);
    // Clears the choices (back to the entry for every row when the lists have one).
    void clearChoices();
    // Puts an entry at the head of each list that chooses every row (code 0), such as "Tümü", and chooses
    // it; it stays the choice the lists go back to.
    void offerAll(const QString &text);
    void setListsEnabled(bool enabled);

    QGridLayout *grid() const { return m_grid; }
    // The first free row of grid().
    int nextRow() const;

signals:
    // A list's choice changed.
    void changed();

private:
    void choose(ChoiceBox *box, int code) const;

    QGridLayout *m_grid = nullptr;
    QList<std::pair<OrgList, ChoiceBox *>> m_boxes;
    int m_pairsPerRow = 2;
    Captions m_captions = Captions::Beside;
    bool m_allEntry = false;
};
