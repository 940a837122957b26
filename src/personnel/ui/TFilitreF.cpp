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
    orgFilter = new OrgFilterBar(session, {}, this, 1,
                                 {OrgList::Group, OrgList::Department, OrgList::Job, OrgList::Company,
                                  OrgList::Service, OrgList::Status});
    orgFilter->setFlat(true);
    orgFilter->setCaption(OrgList::Group, QStringLiteral("Grubu"));
    orgFilter->setCaption(OrgList::Department, QStringLiteral("Bölümü"));
    orgFilter->setCaption(OrgList::Job, QStringLiteral("Görevi"));
    orgFilter->setCaption(OrgList::Service, QStringLiteral("Servisi"));
    auto *employmentBox = new QGroupBox(QStringLiteral(" Çalışma Durumu "), this);
    auto *employmentLayout = new QHBoxLayout(employmentBox);
    const QStringList captions{QStringLiteral("Aktif Çalışanlar"), QStringLiteral("İşten Ayrılanlar"),
                               QStringLiteral("Tümü")};
    for (int i = 0; i < 3; ++i) {
        employment[i] = new QRadioButton(captions.at(i), employmentBox);
        employmentLayout->addWidget(employment[i]);
    }
    cardFrom = cardEdit(this);
    cardTo = cardEdit(this);
    const auto cardRow = [&](QLineEdit *edit) {
        auto *row = new QHBoxLayout;
        auto *pick = new QPushButton(QStringLiteral("..."), this);
        pick->setMaximumWidth(30);
        pick->setToolTip(QStringLiteral("Personel Seçimi"));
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
    QGridLayout *form = orgFilter->grid();
    const int firstCardRow = orgFilter->nextRow();
    form->addWidget(new QLabel(QStringLiteral("Kart No Başlangıç"), this), firstCardRow, 0);
    form->addLayout(cardRow(cardFrom), firstCardRow, 1);
    form->addWidget(new QLabel(QStringLiteral("Kart No Bitiş"), this), firstCardRow + 1, 0);
    form->addLayout(cardRow(cardTo), firstCardRow + 1, 1);

    auto *ok = new QPushButton(QStringLiteral("T&amam"), this);
    auto *clear = new QPushButton(QStringLiteral("Temi&zle"), this);
    auto *cancel = new QPushButton(QStringLiteral("İp&tal"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(clear);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(orgFilter);
    layout->addWidget(employmentBox);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(clear, &QPushButton::clicked, this, &TFilitreF::clearFields);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Opening shows the filter in force.
    orgFilter->showCodes(filter);
    employment[filter.employment == Employment::Active ? 0
               : filter.employment == Employment::Left ? 1
                                                       : 2]
        ->setChecked(true);
    const auto cardText = [](int number) {
        return number == 0 ? QString() : QStringLiteral("%1").arg(number, 5, 10, QLatin1Char('0'));
    };
    cardFrom->setText(cardText(filter.cardFrom));
    cardTo->setText(cardText(filter.cardTo));
}

PersonnelFilter TFilitreF::filter() const
{
    PersonnelFilter result;
    orgFilter->fill(result);
    result.employment = employment[0]->isChecked()   ? Employment::Active
                        : employment[1]->isChecked() ? Employment::Left
                                                     : Employment::All;
    result.cardFrom = PersonnelRegister::cardValue(cardFrom->text());
    result.cardTo = PersonnelRegister::cardValue(cardTo->text());
    return result;
}

void TFilitreF::clearFields()
{
    orgFilter->clearChoices();
    employment[2]->setChecked(true);
    cardFrom->clear();
    cardTo->clear();
}

bool TFilitreF::edit(Session &session, QWidget *parent, PersonnelFilter &filter)
{
    TFilitreF window(session, filter, parent);
    if (window.exec() != QDialog::Accepted)
        return false;
    filter = window.filter();
    return true;
}
