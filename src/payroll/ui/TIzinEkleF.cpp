#include "TIzinEkleF.h"

#include "LeaveFields.h"
#include "TIzinDuzeltF.h"
#include "personnel/PersonnelFilter.h"
#include "personnel/PersonnelRegister.h"
#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "shell/ui/WindowRegistry.h"
#include "storage/TDmod.h"
#include "widgets/OrgFilterBar.h"
#include "widgets/PersonChooser.h"
#include "widgets/WindowKit.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TIzinEkleF::TIzinEkleF(Session &session, QWidget *parent, const QString &card, const QString &name)
    : QDialog(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("Personel İzin Girişi"));

    filters = new OrgFilterBar(m_session, QStringLiteral(" Filitreleme "), this);
    auto *workBox = new QGroupBox(QStringLiteral(" Çalışma Bilgileri "), filters);
    auto *workLayout = new QHBoxLayout(workBox);
    auto *workGroup = new QButtonGroup(this);
    const QStringList workCaptions{QStringLiteral("Tümü"), QStringLiteral("Aktif Çalışanlar"),
                                   QStringLiteral("İşten Ayrılanlar")};
    for (int i = 0; i < 3; ++i) {
        employment[i] = new QRadioButton(workCaptions.at(i), workBox);
        workGroup->addButton(employment[i], i);
        workLayout->addWidget(employment[i]);
    }
    employment[1]->setChecked(true);
    filters->grid()->addWidget(workBox, filters->nextRow(), 0, 1, 4);
    chooser = new PersonChooser(this);

    fields = new LeaveFields(m_session, this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Başlangıç Tarihi"), fields->startDate);
    form->addRow(QStringLiteral("Bitiş Tarihi"), fields->endDate);
    form->addRow(QStringLiteral("Başlangıç Saati"), fields->startTime);
    form->addRow(QStringLiteral("Bitiş Saati"), fields->endTime);
    form->addRow(QStringLiteral("Hakedilen Süre"), fields->credited);
    form->addRow(QStringLiteral("Mazeret"), fields->reason);
    form->addRow(QStringLiteral("Ekleneceği  Alan"), fields->field);
    auto *leaveLayout = new QHBoxLayout;
    auto *choices = new QVBoxLayout;
    choices->addWidget(fields->payBox);
    choices->addWidget(fields->kindBox);
    choices->addStretch();
    leaveLayout->addLayout(choices);
    leaveLayout->addLayout(form);

    progress = new QProgressBar(this);
    progress->setValue(0);
    addButton = new QPushButton(QStringLiteral("Ekle"), this);
    closeButton = new QPushButton(QStringLiteral("Kapat"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(progress, 1);
    buttons->addWidget(addButton);
    buttons->addWidget(closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(filters);
    layout->addWidget(chooser, 1);
    layout->addLayout(leaveLayout);
    layout->addLayout(buttons);
    resize(760, 640);

    connect(filters, &OrgFilterBar::changed, this, &TIzinEkleF::reloadPersons);
    connect(workGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            reloadPersons();
    });
    connect(addButton, &QPushButton::clicked, this, &TIzinEkleF::addLeave);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    reloadPersons();
    if (!card.isEmpty()) {
        chooser->lockTo(card, name);
        filters->setListsEnabled(false);
    }
}

void TIzinEkleF::reloadPersons()
{
    PersonnelFilter filter;
    filters->fill(filter);
    filter.employment = employment[0]->isChecked()   ? Employment::All
                        : employment[1]->isChecked() ? Employment::Active
                                                     : Employment::Left;
    WindowKit::guarded(m_session, [&] {
        QList<QVariantList> rows;
        for (const PersonSummary &person :
             PersonnelRegister::list(m_session.dmod(), filter, PersonSearch::Card, {}, PersonOrder::Card))
            rows << QVariantList{person.card, person.firstName, person.surname};
        chooser->setPersons(rows);
    });
}

void TIzinEkleF::addLeave()
{
    const LeaveForm form = fields->form();
    const LeaveRecords::Input failed = LeaveRecords::check(m_session.dialogs(), form);
    if (failed != LeaveRecords::Input::None) {
        fields->focus(failed);
        return;
    }
    progress->setMaximum(qMax(1, int(chooser->chosen().cards().size() * LeaveRecords::days(form).size())));
    progress->setValue(0);
    const bool written = WindowKit::guarded(m_session, [&] {
        LeaveRecords::add(m_session.dmod(), chooser->chosen().cards(), form, [this](int rows) {
            progress->setValue(rows);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    });
    if (written)
        accept();
}

void TIzinEkleF::openForPerson(Session &session, QWidget *parent, const QString &card, const QString &name)
{
    if (!CheckRight(session, LeaveRecords::Right))
        return;
    TIzinEkleF window(session, parent, card, name);
    window.exec();
}

namespace {

const WindowRegistration registration(Commands::Leave, [](Session &session, QWidget *parent) {
    TIzinEkleF window(session, parent);
    window.exec();
});

// The personnel window's leave page adds and corrects through these windows; both check the leave right.
const PersonRecordRegistration
    addFromPersonnel(PersonRecordCommands::AddLeave,
                     [](Session &session, QWidget *parent, const PersonRecord &person) {
                         TIzinEkleF::openForPerson(session, parent, person.card,
                                                   person.firstName + QLatin1Char(' ') + person.surname);
                         return true;
                     });
const PersonRecordRegistration
    changeFromPersonnel(PersonRecordCommands::ChangeLeave,
                        [](Session &session, QWidget *parent, const PersonRecord &person) {
                            return TIzinDuzeltF::correct(session, parent, person.card, person.firstName,
                                                         person.surname, person.sequence);
                        });

} // namespace
