/*
 * Lays out the home workspace as a grid of titled panels under a header with a refresh button. The
 * panels show the last terminal import, today's four lists of people, this month's overtime chart
 * and the open tasks. The constructor only builds the widgets, so they stay blank until setData
 * runs; refresh loads a HomeData through loadHomeData and passes it to setData, which rewrites
 * every panel. Task items keep their main-window command in Qt::UserRole and emit commandRequested
 * when used. The import panel's link opens the error file through Desktop::openFile.
 */
#include "HomeScreenView.h"

#include "Desktop.h"
#include "WindowRegistry.h"
#include "convert/Conversions.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "storage/TDmod.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace {

// Gives Turkish month and day names in the header and import dates.
QLocale turkish()
{
    return QLocale(QLocale::Turkish, QLocale::Turkey);
}

// A titled panel of the home screen.
QFrame *panel(const QString &title, QWidget *content, QWidget *parent)
{
    // Auto fill with the base role sets each panel apart from the window behind it, and the
    // content takes all the spare height below the bold caption.
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAutoFillBackground(true);
    frame->setBackgroundRole(QPalette::Base);
    auto *caption = new QLabel(title, frame);
    QFont font = caption->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.1);
    caption->setFont(font);
    auto *layout = new QVBoxLayout(frame);
    layout->addWidget(caption);
    layout->addWidget(content, 1);
    return frame;
}

QString commandOf(HomeTask::Kind kind)
{
    // Both computation kinds lead to Attendance. The empty command after the switch, for a value
    // outside these cases, makes such an item open nothing.
    switch (kind) {
    case HomeTask::Kind::MissingExit:
        return Commands::Punches;
    case HomeTask::Kind::NoGroup:
        return Commands::Personnel;
    case HomeTask::Kind::NoShift:
        return Commands::YearlyPlan;
    case HomeTask::Kind::DayNotComputed:
    case HomeTask::Kind::PeriodNotComputed:
        return Commands::Attendance;
    }
    return {};
}

} // namespace

HomeScreenView::HomeScreenView(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QHBoxLayout *top = buildTop();

    m_importText = new QLabel(this);
    m_importText->setObjectName(QStringLiteral("importText"));
    m_importText->setWordWrap(true);
    m_importText->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_importText->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Every link in the label opens the current error file, whatever its href. m_errorFile is set
    // by setData, and the check skips an import that left no error file.
    connect(m_importText, &QLabel::linkActivated, this, [this] {
        if (!m_errorFile.isEmpty())
            Desktop::openFile(m_errorFile);
    });

    QWidget *today = buildToday();

    m_overtimeChart = new QChartView(this);
    m_overtimeChart->setObjectName(QStringLiteral("overtimeChart"));
    m_overtimeChart->setRenderHint(QPainter::Antialiasing);
    m_overtimeChart->setMinimumHeight(220);

    m_tasks = new QListWidget(this);
    m_tasks->setObjectName(QStringLiteral("tasks"));
    m_tasks->setWordWrap(true);
    m_tasks->setSpacing(3); // room for the dots of Ü and İ
    // An item without a command opens nothing, such as the placeholder added when there is no
    // pending work.
    const auto openTask = [this](QListWidgetItem *item) {
        const QString command = item->data(Qt::UserRole).toString();
        if (!command.isEmpty())
            emit commandRequested(command);
    };
    // Both signals are connected so that a click and keyboard activation each open the window.
    connect(m_tasks, &QListWidget::itemActivated, this, openTask);
    connect(m_tasks, &QListWidget::itemClicked, this, openTask);

    auto *grid = new QGridLayout;
    grid->addWidget(panel(QStringLiteral("Son Bilgi Aktarma"), m_importText, this), 0, 0);
    // Today spans rows 0 and 1 of the right column, beside the import and task panels. The chart
    // fills row 2 across both columns, and the stretches share the spare space 2:3 between the
    // columns and 1:2:3 between the rows.
    grid->addWidget(panel(QStringLiteral("Bugünkü Giriş ve Çıkışlar"), today, this), 0, 1, 2, 1);
    grid->addWidget(panel(QStringLiteral("Yapılacak İşler"), m_tasks, this), 1, 0);
    grid->addWidget(
        panel(QStringLiteral("Bu Ayın Fazla Mesaisi (Bölümlere Göre, Saat)"), m_overtimeChart, this), 2, 0, 1,
        2);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 2);
    grid->setRowStretch(2, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid, 1);
}

// The header and "&Yenile".
QHBoxLayout *HomeScreenView::buildTop()
{
    m_header = new QLabel(this);
    m_header->setObjectName(QStringLiteral("header"));
    QFont big = m_header->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    m_header->setFont(big);
    m_refreshButton = new QPushButton(QStringLiteral("&Yenile"), this);
    m_refreshButton->setObjectName(QStringLiteral("refreshButton"));
    connect(m_refreshButton, &QPushButton::clicked, this, &HomeScreenView::refresh);
    auto *top = new QHBoxLayout;
    top->addWidget(m_header, 1);
    top->addWidget(m_refreshButton);
    return top;
}

// Today's summary over the four lists of people.
QWidget *HomeScreenView::buildToday()
{
    auto *today = new QWidget(this);
    m_todaySummary = new QLabel(today);
    m_todaySummary->setObjectName(QStringLiteral("todaySummary"));
    m_todaySummary->setWordWrap(true);
    m_todayLists = new QTabWidget(today);
    m_todayLists->setObjectName(QStringLiteral("todayLists"));
    // The tab order must match the list order in setData: came, late, absent, on leave. The absent
    // tab has an empty caption for its fourth column.
    const QStringList tabs{QStringLiteral("Gelenler"), QStringLiteral("Geç Kalanlar"),
                           QStringLiteral("Gelmeyenler"), QStringLiteral("İzinliler")};
    const QStringList details{QStringLiteral("Giriş"), QStringLiteral("Geç Kalma"), QString(),
                              QStringLiteral("Mazeret")};
    for (int i = 0; i < 4; ++i) {
        auto *list = new QTreeWidget(m_todayLists);
        list->setRootIsDecorated(false);
        list->setAlternatingRowColors(true);
        list->setHeaderLabels({QStringLiteral("Kart No"), QStringLiteral("Adı Soyadı"),
                               QStringLiteral("Bölüm"), details.at(i)});
        // The name column takes up the spare width.
        list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
        m_lists[i] = list;
        m_todayLists->addTab(list, tabs.at(i));
    }
    auto *todayLayout = new QVBoxLayout(today);
    todayLayout->setContentsMargins(0, 0, 0, 0);
    todayLayout->addWidget(m_todaySummary);
    todayLayout->addWidget(m_todayLists, 1);
    return today;
}

void HomeScreenView::refresh()
{
    const Settings &settings = m_session.settings();
    try {
        // The current time is passed in, so the header and the day's lists follow the clock on
        // each refresh. Only DbError is caught: the widgets keep what the last setData put there,
        // and only the header reports the failure.
        setData(loadHomeData(m_session.dmod(), settings.tempFolder(), QDateTime::currentDateTime()));
    } catch (const DbError &failure) {
        m_header->setText(QStringLiteral("Bilgiler okunamadı: ") + failure.message());
    }
}

void HomeScreenView::fillList(QTreeWidget *list, const QList<HomePerson> &people)
{
    list->clear();
    QList<QTreeWidgetItem *> items;
    // All items are built first and added in one call. Only the card column is fitted, since the
    // name column stretches.
    items.reserve(people.size());
    for (const HomePerson &person : people)
        items << new QTreeWidgetItem(QStringList{person.card, person.name, person.department, person.detail});
    list->addTopLevelItems(items);
    list->resizeColumnToContents(0);
}

void HomeScreenView::setData(const HomeData &data)
{
    m_header->setText(turkish().toString(data.now, QStringLiteral("dd MMMM yyyy dddd, hh:mm")));

    const HomeImport &import = data.lastImport;
    m_errorFile = import.errorFile;
    if (!import.found) {
        m_importText->setText(QStringLiteral("Henüz saatten bilgi aktarılmadı."));
    } else {
        // The two-string arg fills %1 and %2 in one pass, so a '%' in the user name is never taken
        // for a marker. The name is HTML-escaped because the label renders rich text; the counts
        // then fill %3 and %4.
        QString text =
            QStringLiteral("%1<br>Aktaran: %2<br>Aktarılan kayıt: <b>%3</b><br>Hatalı kayıt: <b>%4</b>")
                .arg(turkish().toString(import.when, QStringLiteral("dd MMMM yyyy dddd hh:mm")),
                     import.user.toHtmlEscaped())
                .arg(import.imported)
                .arg(import.errors);
        if (!import.errorFile.isEmpty())
            text += QStringLiteral(" (<a href=\"errors\">hata listesi</a>)");
        m_importText->setText(text);
    }

    const HomeToday &today = data.today;
    m_todaySummary->setText(
        QStringLiteral("Planda bugün çalışacak: <b>%1</b> &nbsp; Gelen: <b>%2</b> &nbsp; "
                       "<span style=\"color:#c62828\">Geç kalan: <b>%3</b> &nbsp; Gelmeyen: "
                       "<b>%4</b></span> &nbsp; İzinli: <b>%5</b>")
            .arg(today.expected)
            .arg(today.came.size())
            .arg(today.late.size())
            .arg(today.absent.size())
            .arg(today.onLeave.size()));
    // Pointers let the loop pair each list with its tab and tree by index.
    const QList<HomePerson> *lists[] = {&today.came, &today.late, &today.absent, &today.onLeave};
    for (int i = 0; i < 4; ++i) {
        fillList(m_lists[i], *lists[i]);
        // The count from the previous refresh is cut off at " (" before the new one is added, so
        // counts never pile up: "Gelenler (12)" becomes "Gelenler" and then "Gelenler (15)".
        m_todayLists->setTabText(i, m_todayLists->tabText(i).section(QLatin1String(" ("), 0, 0) +
                                        QStringLiteral(" (%1)").arg(lists[i]->size()));
    }

    // A new chart is built on each call. The view takes ownership of it; setChart releases the
    // previous chart without deleting it, so it is deleted below.
    auto *chart = new QChart;
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setBackgroundRoundness(0);
    if (data.overtime.isEmpty()) {
        chart->setTitle(QStringLiteral("Bu ay fazla mesai yok"));
    } else {
        auto *set = new QBarSet(QStringLiteral("Fazla Mesai"));
        set->setColor(QColor(0x59, 0xa1, 0x4f));
        QStringList names;
        double largest = 0;
        // Largest on top: horizontal bars are drawn from the bottom up.
        // The bar's own label could only print a decimal ("2.417"), which a Turkish reader takes for
        // thousands: the department's name carries its time as hours and minutes instead.
        for (auto it = data.overtime.crbegin(); it != data.overtime.crend(); ++it) {
            // Each bar is minutes over 60, so 150 minutes draws 2.5 hours, while the category name
            // shows the same time through MinutesToHours.
            names << QStringLiteral("%1 (%2)").arg(it->department, MinutesToHours(it->minutes));
            *set << it->minutes / 60.0;
            largest = std::max(largest, it->minutes / 60.0);
        }
        auto *series = new QHorizontalBarSeries;
        series->append(set);
        chart->addSeries(series);
        auto *categories = new QBarCategoryAxis;
        categories->append(names);
        chart->addAxis(categories, Qt::AlignLeft);
        series->attachAxis(categories);
        auto *hours = new QValueAxis;
        // Adds 15% room past the longest bar, so 20 hours gives a range up to 23, which
        // applyNiceNumbers then widens to round tick values. Tick labels print no decimals.
        hours->setRange(0, largest * 1.15);
        hours->setLabelFormat(QStringLiteral("%.0f"));
        hours->applyNiceNumbers();
        chart->addAxis(hours, Qt::AlignBottom);
        series->attachAxis(hours);
    }
    QChart *old = m_overtimeChart->chart();
    m_overtimeChart->setChart(chart);
    delete old;

    m_tasks->clear();
    if (data.tasks.isEmpty())
        m_tasks->addItem(QStringLiteral("Bekleyen iş yok."));
    for (const HomeTask &task : data.tasks) {
        auto *item = new QListWidgetItem(QStringLiteral("• ") + task.text, m_tasks);
        // The command is stored in Qt::UserRole, where openTask reads it back.
        item->setData(Qt::UserRole, commandOf(task.kind));
        item->setForeground(QColor(0x1a, 0x4f, 0x9c));
        item->setToolTip(QStringLiteral("Açmak için tıklayın"));
    }
}

QWidget *welcomeView(const QString &user, QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("Hoş geldiniz, %1").arg(user), parent);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    label->setFont(font);
    return label;
}
