#include "TPerIzinF.h"

#include "TAvansRAF.h"
#include "shell/Session.h"
#include "shell/ui/Fields.h"
#include "shell/ui/WindowRegistry.h"
#include "widgets/OrgFilterBar.h"
#include "widgets/TRPreviewF.h"
#include "widgets/WindowKit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QValidator>

namespace {

// "Mazeret" takes at most ten typed characters; a reason picked from the list keeps its whole name
// ("Yıllık İzin" has eleven), since only whole list names restrict the report.
class ReasonValidator : public QValidator
{
public:
    ReasonValidator(const QStringList &names, QObject *parent)
        : QValidator(parent)
        , m_names(names)
    {}
    State validate(QString &input, int &) const override
    {
        return input.size() <= MaxTyped || m_names.contains(input) ? Acceptable : Invalid;
    }

private:
    static constexpr int MaxTyped = 10;
    QStringList m_names;
};

QComboBox *choiceList(QWidget *parent, const char *name, const QStringList &items)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->addItems(items);
    return box;
}

} // namespace

TPerIzinF::TPerIzinF(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("İzinli Personel Rapor Ayarları"));
    const QDate today = QDate::currentDate();
    startDate = Fields::dateEdit(this, QDate(today.year(), today.month(), 1));
    startDate->setObjectName(QStringLiteral("startDate"));
    endDate = Fields::dateEdit(this, QDate(today.year(), today.month(), today.daysInMonth()));
    endDate->setObjectName(QStringLiteral("endDate"));
    auto *dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("Başlangıç Tarihi"), this), 0, 0);
    dates->addWidget(startDate, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("Bitiş Tarihi"), this), 0, 2);
    dates->addWidget(endDate, 0, 3);

    lists = new OrgFilterBar(session, QString(), this, 2);
    const std::pair<OrgList, const char *> captions[] = {
        {OrgList::Group, "Grubu"},     {OrgList::Department, "Bölümü"}, {OrgList::Job, "Görevi"},
        {OrgList::Service, "Servisi"}, {OrgList::Status, "Durum"},      {OrgList::Company, "Firma"}};
    for (const auto &[list, caption] : captions)
        lists->setCaption(list, QString::fromUtf8(caption));

    auto *kind = new QGroupBox(QStringLiteral(" Rapor Türü "), this);
    perPersonButton = new QRadioButton(QStringLiteral("Kişi bazında detaylı izin raporu"), kind);
    perPersonButton->setObjectName(QStringLiteral("perPersonButton"));
    perDayButton = new QRadioButton(QStringLiteral("Gün bazında detaylı izin raporu"), kind);
    perDayButton->setObjectName(QStringLiteral("perDayButton"));
    perPersonButton->setChecked(true);
    auto *kindLayout = new QVBoxLayout(kind);
    kindLayout->addWidget(perPersonButton);
    kindLayout->addWidget(perDayButton);

    auto *cards = new QGroupBox(QStringLiteral(" Kart Aralığı "), this);
    auto *cardGrid = new QGridLayout(cards);
    cardFrom = ReportWindow::cardField(session, cards, cardGrid, 0, 0, QStringLiteral("Kart No Başlangıç"),
                                       "cardFrom");
    cardTo =
        ReportWindow::cardField(session, cards, cardGrid, 1, 0, QStringLiteral("Kart No Bitiş"), "cardTo");

    auto *leave = new QGroupBox(QStringLiteral(" İzin Bilgileri "), this);
    auto *leaveGrid = new QGridLayout(leave);
    lengthBox = choiceList(
        leave, "lengthList",
        {QStringLiteral("Tümü"), QStringLiteral("Tam Günlük İzinler"), QStringLiteral("Saatlik İzinler")});
    payBox = choiceList(
        leave, "payList",
        {QStringLiteral("Tümü"), QStringLiteral("Ücretli İzinler"), QStringLiteral("Ücretsiz İzinler")});
    reasonBox = choiceList(leave, "reasonList", LeaveReport::reasons());
    reasonBox->setEditable(true);
    reasonBox->setInsertPolicy(QComboBox::NoInsert);
    reasonBox->setValidator(new ReasonValidator(LeaveReport::reasons(), reasonBox));
    reasonBox->setCurrentIndex(0);
    const std::pair<const char *, QComboBox *> leaveRows[] = {
        {"Süre", lengthBox}, {"Türü", payBox}, {"Mazeret", reasonBox}};
    int row = 0;
    for (const auto &[caption, box] : leaveRows) {
        auto *label = new QLabel(QString::fromUtf8(caption), leave);
        label->setBuddy(box);
        leaveGrid->addWidget(label, row, 0);
        leaveGrid->addWidget(box, row++, 1);
    }
    leaveGrid->setRowStretch(row, 1);

    previewButton = new QPushButton(QStringLiteral("Önizleme"), this);
    previewButton->setObjectName(QStringLiteral("previewButton"));
    printButton = new QPushButton(QStringLiteral("Yazdır"), this);
    printButton->setObjectName(QStringLiteral("printButton"));
    closeButton = new QPushButton(QStringLiteral("Kapat"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(previewButton);
    buttons->addWidget(printButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);

    auto *sides = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(kind);
    left->addWidget(cards);
    left->addStretch();
    sides->addLayout(left);
    sides->addWidget(leave, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(dates);
    layout->addWidget(lists);
    layout->addLayout(sides);
    layout->addLayout(buttons);

    const auto run = [this](bool preview) {
        TRPreviewF::run(m_session, LeaveReport::SourceName, LeaveReport::request(filter()), preview, this);
    };
    connect(previewButton, &QPushButton::clicked, this, [run] { run(true); });
    connect(printButton, &QPushButton::clicked, this, [run] { run(false); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

LeaveReport::Filter TPerIzinF::filter() const
{
    LeaveReport::Filter f;
    f.start = startDate->date();
    f.end = endDate->date();
    lists->fill(f.people);
    f.cardFrom = cardFrom->text().trimmed();
    f.cardTo = cardTo->text().trimmed();
    f.kind = perDayButton->isChecked() ? LeaveReport::Kind::PerDay : LeaveReport::Kind::PerPerson;
    f.length = LeaveReport::Length(std::max(0, lengthBox->currentIndex()));
    f.pay = LeaveReport::Pay(std::max(0, payBox->currentIndex()));
    f.reason = reasonBox->currentText();
    return f;
}

namespace {

const WindowRegistration registration(Commands::LeaveReport, [](Session &session, QWidget *parent) {
    TPerIzinF window(session, parent);
    window.exec();
});

} // namespace
