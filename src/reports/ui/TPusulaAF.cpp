/*
 * Builds the salary slip settings dialog: a single tab of filters above a row of report commands.
 * The filter page creates the date, card, list and order widgets and stores them in members.
 * filter() reads these widgets back into a GeneralPayroll::Filter each time a command fires, and
 * the run lambda wraps the result in a Report::Request for the "slips" source. filter() needs
 * every widget to exist, which the constructor ensures by building the page before the buttons.
 */
#include "TPusulaAF.h"

#include "ReportSettings.h"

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
    pages->addTab(buildFilterPage(), QStringLiteral("Filitreler"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buildButtons());
}

// "Filitreler": the period, the card range, the organisation lists and the order.
QWidget *TPusulaAF::buildFilterPage()
{
    auto *filters = new QWidget(this);
    // Each call makes a new date editor parented to the filter page.
    const auto dateField = [filters] { return Fields::dateEdit(filters); };
    m_startDate = dateField();
    m_startDate->setObjectName(QStringLiteral("startDate"));
    m_endDate = dateField();
    m_endDate->setObjectName(QStringLiteral("endDate"));
    const QDate today = QDate::currentDate();
    // The range opens on the current month: the start is its first day and the end its last, so a
    // 30-day month ends on day 30.
    m_startDate->setDate(QDate(today.year(), today.month(), 1));
    m_endDate->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Başlangıç Tarihi"), m_startDate);
    form->addRow(QStringLiteral("Bitiş Tarihi"), m_endDate);
    // Adds a labelled row with an editor and a picker button to the form, and returns the editor
    // so the caller can keep it.
    const auto cardRow = [&](const QString &label) {
        auto *edit = new QLineEdit(filters);
        // The mask admits digits only, five at most.
        edit->setInputMask(QStringLiteral("99999"));
        auto *pick = new QPushButton(QStringLiteral("..."), filters);
        auto *row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(pick);
        form->addRow(label, row);
        // Each button captures its own editor, so the picker is given the start or end field it
        // sits beside.
        connect(pick, &QPushButton::clicked, this, [this, edit] { TPerSecF::pickInto(m_session, edit); });
        return edit;
    };
    m_cardFrom = cardRow(QStringLiteral("Kart No Başlangıç"));
    m_cardFrom->setObjectName(QStringLiteral("cardFrom"));
    m_cardTo = cardRow(QStringLiteral("Kart No Bitiş"));
    m_cardTo->setObjectName(QStringLiteral("cardTo"));
    const OrgList lists[] = {OrgList::Group, OrgList::Department, OrgList::Service,
                             OrgList::Job,   OrgList::Status,     OrgList::Company};
    // Pointers to the member pointers let one loop create and place all six boxes; lists, boxes
    // and labels must keep one order.
    ChoiceBox **boxes[] = {&m_groupBox, &m_departmentBox, &m_serviceBox,
                           &m_jobBox,   &m_statusBox,     &m_companyBox};
    const QString labels[] = {QStringLiteral("Grubu"),  QStringLiteral("Bölümü"), QStringLiteral("Servisi"),
                              QStringLiteral("Görevi"), QStringLiteral("Durumu"), QStringLiteral("Firma")};
    for (int i = 0; i < 6; ++i) {
        *boxes[i] = new ChoiceBox(filters);
        form->addRow(labels[i], *boxes[i]);
    }
    // All six lists are filled inside one guarded call, once every box exists.
    WindowKit::guarded(m_session, [&] {
        for (int i = 0; i < 6; ++i) {
            (*boxes[i])->setEntries(OrgLists::entries(m_session.dmod(), lists[i]));
        }
    });
    auto *orderGroup = new QGroupBox(QStringLiteral(" Sıralama Şekli "), filters);
    auto *orderLayout = new QVBoxLayout(orderGroup);
    const QString orders[] = {QStringLiteral("Kart No"), QStringLiteral("Ad - Soyad"),
                              QStringLiteral("Soyad - Ad"), QStringLiteral("İşe Giriş Tarihi"),
                              QStringLiteral("Sicil No")};
    // Button i maps to the i-th entry of the orders array in filter(), so the two orders must
    // match.
    for (int i = 0; i < 5; ++i) {
        m_orderButtons[i] = new QRadioButton(orders[i], orderGroup);
        m_orderButtons[i]->setObjectName(QStringLiteral("order%1").arg(i));
        orderLayout->addWidget(m_orderButtons[i]);
    }
    m_orderButtons[0]->setChecked(true);
    auto *filterPage = new QVBoxLayout(filters);
    filterPage->addLayout(form);
    filterPage->addWidget(orderGroup);
    return filters;
}

QHBoxLayout *TPusulaAF::buildButtons()
{
    const auto run = [this](bool preview) {
        Report::Request request;
        request.filter = filter();
        TRPreviewF::run(m_session, QStringLiteral("slips"), request, preview, this);
    };
    return ReportWindow::commandRow(this, run);
}

GeneralPayroll::Filter TPusulaAF::filter() const
{
    GeneralPayroll::Filter f;
    f.start = m_startDate->date();
    f.end = m_endDate->date();
    // An empty card field reads as 00000: no bound on that side.
    f.cardFrom = m_cardFrom->text().trimmed().toInt();
    f.cardTo = m_cardTo->text().trimmed().toInt();
    f.group = m_groupBox->code();
    f.department = m_departmentBox->code();
    f.service = m_serviceBox->code();
    f.job = m_jobBox->code();
    f.status = m_statusBox->code();
    f.company = m_companyBox->code();
    const GeneralPayroll::Order orders[] = {
        GeneralPayroll::Order::CardNo, GeneralPayroll::Order::NameSurname, GeneralPayroll::Order::SurnameName,
        GeneralPayroll::Order::HireDate, GeneralPayroll::Order::RegistryNo};
    // The buttons share one group box and exclude each other, so at most one matches; if none is
    // checked, f.order keeps the Filter default.
    for (int i = 0; i < 5; ++i)
        if (m_orderButtons[i]->isChecked())
            f.order = orders[i];
    return f;
}

namespace {

const WindowRegistration registration(Commands::SalarySlip, [](Session &session, QWidget *parent) {
    TPusulaAF window(session, parent);
    window.exec();
});

} // namespace
