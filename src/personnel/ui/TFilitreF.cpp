/*
 * Dialog that edits a personnel filter. The constructor builds an organisation filter bar with six
 * lists, a three-way employment choice, and a card-number range whose rows go into the bar's own
 * grid, then fills every control from the filter passed in. filter() reads the controls back into
 * a fresh PersonnelFilter, and edit() copies it out only when the dialog is accepted. clearFields
 * resets the controls without closing the dialog.
 */
#include "TFilitreF.h"

#include "personnel/PersonnelRegister.h"
#include "shell/Session.h"
#include "widgets/OrgFilterBar.h"
#include "widgets/TPerSecF.h"
#include "widgets/WindowKit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// The card edit accepts up to five digits. On leaving the field, a non-empty value is zero-padded,
// so "42" becomes "00042".
QLineEdit *cardEdit(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), edit));
    edit->setPlaceholderText(QStringLiteral("00000"));
    edit->setMaximumWidth(80);
    // The card range is numeric: a blank field and 00000 are both open.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit] {
        if (!edit->text().isEmpty())
            edit->setText(QStringLiteral("%1").arg(edit->text().toInt(), 5, 10, QLatin1Char('0')));
    });
    return edit;
}

} // namespace

TFilitreF::TFilitreF(Session &session, const PersonnelFilter &filter, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("Personel Filitreleme"));
    // The lists are given in the window order that the header's field comment also follows. Only
    // four of the six get captions below, so company and status keep whatever caption the bar
    // gives them.
    m_orgFilter = new OrgFilterBar(session, {}, this, 1,
                                   {OrgList::Group, OrgList::Department, OrgList::Job, OrgList::Company,
                                    OrgList::Service, OrgList::Status});
    m_orgFilter->setObjectName(QStringLiteral("orgFilter"));
    m_orgFilter->setFlat(true);
    m_orgFilter->setCaption(OrgList::Group, QStringLiteral("Grubu"));
    m_orgFilter->setCaption(OrgList::Department, QStringLiteral("Bölümü"));
    m_orgFilter->setCaption(OrgList::Job, QStringLiteral("Görevi"));
    m_orgFilter->setCaption(OrgList::Service, QStringLiteral("Servisi"));
    // The card rows must be added after the bar exists, because they go into its grid at its next
    // free row.
    QWidget *employment = buildEmploymentBox();
    addCardRows();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_orgFilter);
    layout->addWidget(employment);
    layout->addLayout(buildButtons());
    // Opening shows the filter in force.
    showFilter(filter);
}

QWidget *TFilitreF::buildEmploymentBox()
{
    auto *employmentBox = new QGroupBox(QStringLiteral(" Çalışma Durumu "), this);
    auto *employmentLayout = new QHBoxLayout(employmentBox);
    const QStringList captions{QStringLiteral("Aktif Çalışanlar"), QStringLiteral("İşten Ayrılanlar"),
                               QStringLiteral("Tümü")};
    const char *const names[] = {"activeButton", "leftButton", "allButton"};
    // Index order matters: showFilter, filter() and clearFields all address the buttons as 0
    // active, 1 left, 2 all. The buttons share the group box as parent, so Qt's auto-exclusivity
    // lets only one of them be checked.
    for (int i = 0; i < 3; ++i) {
        m_employment[i] = new QRadioButton(captions.at(i), employmentBox);
        m_employment[i]->setObjectName(QLatin1String(names[i]));
        employmentLayout->addWidget(m_employment[i]);
    }
    return employmentBox;
}

// The card range goes under the lists, each field with its person picker.
void TFilitreF::addCardRows()
{
    m_cardFrom = cardEdit(this);
    m_cardFrom->setObjectName(QStringLiteral("cardFrom"));
    m_cardTo = cardEdit(this);
    m_cardTo->setObjectName(QStringLiteral("cardTo"));
    const auto cardRow = [&](QLineEdit *edit, const char *pickName) {
        auto *row = new QHBoxLayout;
        auto *pick = new QPushButton(QStringLiteral("..."), this);
        pick->setObjectName(QLatin1String(pickName));
        pick->setMaximumWidth(30);
        pick->setToolTip(QStringLiteral("Personel Seçimi"));
        // After the person picker fills the edit, the text goes through cardValue and is
        // zero-padded, so a picked card looks the same as a typed one. If the picker leaves the
        // edit empty, it stays empty.
        connect(pick, &QPushButton::clicked, this, [this, edit] {
            TPerSecF::pickInto(m_session, edit);
            if (!edit->text().isEmpty())
                edit->setText(QStringLiteral("%1").arg(PersonnelRegister::cardValue(edit->text()), 5, 10,
                                                       QLatin1Char('0')));
        });
        row->addWidget(edit);
        row->addWidget(pick);
        row->addStretch();
        return row;
    };
    // The card rows join the bar's grid so their labels line up with the list captions. nextRow
    // gives the first free row; the two card rows take it and the row below.
    QGridLayout *form = m_orgFilter->grid();
    const int firstCardRow = m_orgFilter->nextRow();
    form->addWidget(new QLabel(QStringLiteral("Kart No Başlangıç"), this), firstCardRow, 0);
    form->addLayout(cardRow(m_cardFrom, "pickFrom"), firstCardRow, 1);
    form->addWidget(new QLabel(QStringLiteral("Kart No Bitiş"), this), firstCardRow + 1, 0);
    form->addLayout(cardRow(m_cardTo, "pickTo"), firstCardRow + 1, 1);
}

QHBoxLayout *TFilitreF::buildButtons()
{
    auto *ok = new QPushButton(QStringLiteral("T&amam"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    auto *clear = new QPushButton(QStringLiteral("Temi&zle"), this);
    clear->setObjectName(QStringLiteral("clearButton"));
    auto *cancel = new QPushButton(QStringLiteral("İp&tal"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(clear, &QPushButton::clicked, this, &TFilitreF::clearFields);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(clear);
    buttons->addWidget(cancel);
    return buttons;
}

void TFilitreF::showFilter(const PersonnelFilter &filter)
{
    m_orgFilter->showCodes(filter);
    // Any employment value other than Active or Left checks "Tümü".
    m_employment[filter.employment == Employment::Active ? 0
                 : filter.employment == Employment::Left ? 1
                                                         : 2]
        ->setChecked(true);
    const auto cardText = [](int number) {
        // A card of 0 is shown as a blank field, in line with the rule that blank and 00000 both
        // leave the range open.
        return number == 0 ? QString() : QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0'));
    };
    m_cardFrom->setText(cardText(filter.cardFrom));
    m_cardTo->setText(cardText(filter.cardTo));
}

PersonnelFilter TFilitreF::filter() const
{
    PersonnelFilter result;
    m_orgFilter->fill(result);
    // If no button is checked, the result is All, the same as "Tümü".
    result.employment = m_employment[0]->isChecked()   ? Employment::Active
                        : m_employment[1]->isChecked() ? Employment::Left
                                                       : Employment::All;
    result.cardFrom = PersonnelRegister::cardValue(m_cardFrom->text());
    result.cardTo = PersonnelRegister::cardValue(m_cardTo->text());
    return result;
}

void TFilitreF::clearFields()
{
    m_orgFilter->clearChoices();
    // Clearing checks "Tümü" rather than leaving no employment choice.
    m_employment[2]->setChecked(true);
    m_cardFrom->clear();
    m_cardTo->clear();
}

bool TFilitreF::edit(Session &session, QWidget *parent, PersonnelFilter &filter)
{
    // The dialog lives on the stack. filter is overwritten only on acceptance, so cancelling or
    // closing the window leaves the caller's filter untouched.
    TFilitreF window(session, filter, parent);
    if (window.exec() != QDialog::Accepted)
        return false;
    filter = window.filter();
    return true;
}
