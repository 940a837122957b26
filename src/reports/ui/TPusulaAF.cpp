#include "TPusulaAF.h"

#include "personnel/OrgLists.h"
#include "shell/Session.h"
#include "shell/ui/Fields.h"
#include "shell/ui/WindowRegistry.h"
#include "widgets/TPerSecF.h"
#include "widgets/TRPreviewF.h"
#include "widgets/WindowKit.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

TPusulaAF::TPusulaAF(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("Personel Maaş Pusulası Ayarları"));
    auto *pages = new QTabWidget(this);
    auto *filters = new QWidget(pages);
    const auto dateField = [filters] { return Fields::dateEdit(filters); };
    startDate = dateField();
    endDate = dateField();
    const QDate today = QDate::currentDate();
    startDate->setDate(QDate(today.year(), today.month(), 1));
    endDate->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Başlangıç Tarihi"), startDate);
    form->addRow(QStringLiteral("Bitiş Tarihi"), endDate);
    const auto cardRow = [&](const QString &label) {
        auto *edit = new QLineEdit(filters);
        edit->setInputMask(QStringLiteral("99999"));
        auto *pick = new QPushButton(QStringLiteral("..."), filters);
        auto *row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(pick);
        form->addRow(label, row);
        connect(pick, &QPushButton::clicked, this, [this, edit] { TPerSecF::pickInto(m_session, edit); });
        return edit;
    };
    cardFrom = cardRow(QStringLiteral("Kart No Başlangıç"));
    cardTo = cardRow(QStringLiteral("Kart No Bitiş"));
    const OrgList lists[] = {OrgList::Group, OrgList::Department, OrgList::Service,
                             OrgList::Job,   OrgList::Status,     OrgList::Company};
    ChoiceBox **boxes[] = {&groupBox, &departmentBox, &serviceBox, &jobBox, &statusBox, &companyBox};
    const QString labels[] = {QStringLiteral("Grubu"),  QStringLiteral("Bölümü"), QStringLiteral("Servisi"),
                              QStringLiteral("Görevi"), QStringLiteral("Durumu"), QStringLiteral("Firma")};
    for (int i = 0; i < 6; ++i) {
        *boxes[i] = new ChoiceBox(filters);
        form->addRow(labels[i], *boxes[i]);
    }
    WindowKit::guarded(m_session, [&] {
        for (int i = 0; i < 6; ++i) {
            QList<std::pair<int, QString>> entries;
            for (const NamedCode &entry : OrgLists::entries(m_session.dmod(), lists[i]))
                entries.append({entry.code, entry.name});
            (*boxes[i])->setEntries(entries);
        }
    });
    auto *orderGroup = new QGroupBox(QStringLiteral(" Sıralama Şekli "), filters);
    auto *orderLayout = new QVBoxLayout(orderGroup);
    const QString orders[] = {QStringLiteral("Kart No"), QStringLiteral("Ad - Soyad"),
                              QStringLiteral("Soyad - Ad"), QStringLiteral("İşe Giriş Tarihi"),
                              QStringLiteral("Sicil No")};
    for (int i = 0; i < 5; ++i) {
        orderButtons[i] = new QRadioButton(orders[i], orderGroup);
        orderLayout->addWidget(orderButtons[i]);
    }
    orderButtons[0]->setChecked(true);
    auto *filterPage = new QVBoxLayout(filters);
    filterPage->addLayout(form);
    filterPage->addWidget(orderGroup);
    pages->addTab(filters, QStringLiteral("Filitreler"));

    previewButton = new QPushButton(QStringLiteral("Önizleme"), this);
    printButton = new QPushButton(QStringLiteral("Yazdır"), this);
    closeButton = new QPushButton(QStringLiteral("Kapat"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(previewButton);
    buttons->addWidget(printButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);

    const auto run = [this](bool preview) {
        Report::Request request;
        request.filter = filter();
        TRPreviewF::run(m_session, QStringLiteral("slips"), request, preview, this);
    };
    connect(previewButton, &QPushButton::clicked, this, [run] { run(true); });
    connect(printButton, &QPushButton::clicked, this, [run] { run(false); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

GeneralPayroll::Filter TPusulaAF::filter() const
{
    GeneralPayroll::Filter f;
    f.start = startDate->date();
    f.end = endDate->date();
    // An empty card field reads as 00000: no bound on that side.
    f.cardFrom = cardFrom->text().trimmed().toInt();
    f.cardTo = cardTo->text().trimmed().toInt();
    f.group = groupBox->code();
    f.department = departmentBox->code();
    f.service = serviceBox->code();
    f.job = jobBox->code();
    f.status = statusBox->code();
    f.company = companyBox->code();
    const GeneralPayroll::Order orders[] = {
        GeneralPayroll::Order::CardNo, GeneralPayroll::Order::NameSurname, GeneralPayroll::Order::SurnameName,
        GeneralPayroll::Order::HireDate, GeneralPayroll::Order::RegistryNo};
    for (int i = 0; i < 5; ++i)
        if (orderButtons[i]->isChecked())
            f.order = orders[i];
    return f;
}

namespace {

const WindowRegistration registration(Commands::SalarySlip, [](Session &session, QWidget *parent) {
    TPusulaAF window(session, parent);
    window.exec();
});

} // namespace
