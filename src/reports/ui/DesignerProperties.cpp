/*
 * Builds the designer's property panel for the selected objects and the current band, plus a
 * dialog that composes a bracketed expression from lists. DesignerProperties loads its widgets
 * from the first selected object and the current band in refresh, which runs on every editor
 * change or selection change. While it runs, m_updating is set, so the value signals that the
 * reload itself fires are ignored instead of being written back. Most user edits go through
 * change, which hands a lambda to the editor for every selected object, with a caption naming the
 * edit. Text, geometry, chart label and band edits have their own checks, and some of them can
 * fail and show an error.
 */
#include "DesignerProperties.h"

#include "shell/Dialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Report;

namespace {

// Title of every error box shown from this panel.
const QString ErrorTitle = QStringLiteral("Rapor Tasarımı");

// Keyboard tracking is off, so valueChanged fires when typing ends or on a step, not on each
// keystroke. That matters because every valueChanged here becomes an edit in the editor. The
// Turkish locale makes the comma the decimal separator.
QDoubleSpinBox *millimetres(QWidget *parent, double min = -1000, double max = 1000)
{
    auto *spin = new QDoubleSpinBox(parent);
    spin->setRange(min, max);
    spin->setDecimals(2);
    spin->setSingleStep(0.5);
    spin->setSuffix(QStringLiteral(" mm"));
    spin->setKeyboardTracking(false);
    spin->setLocale(QLocale(QLocale::Turkish));
    spin->setMaximumWidth(105);
    return spin;
}

// Puts the widgets in a row with no margins and a trailing stretch, so they keep their own width
// and sit to the left of a form row.
QWidget *row(QWidget *parent, std::initializer_list<QWidget *> widgets)
{
    auto *box = new QWidget(parent);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : widgets)
        layout->addWidget(w);
    layout->addStretch();
    return box;
}

} // namespace

// Shared by the picker's format list and the properties format combo. The empty first entry means
// no format. The picker pairs these by index with its own sample list, so the two lists must keep
// the same length and order.
QStringList DesignerExpressionPicker::formats()
{
    return {QString(),
            QStringLiteral("#,##0.00"),
            QStringLiteral("#,##0.00;; "),
            QStringLiteral("#,# "),
            QStringLiteral("dd.mm.yyyy"),
            QStringLiteral("dd mmmm yyyy dddd"),
            QStringLiteral("hh:mm")};
}

DesignerExpressionPicker::DesignerExpressionPicker(const QStringList &names, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("İfade Seçimi"));
    m_names = new QListWidget(this);
    m_names->setObjectName(QStringLiteral("names"));
    m_names->addItems(names);
    // The built-in values go into the same list as the field names, so rebuild treats them like
    // any other name.
    for (const char *special : {"PAGE", "PAGES", "DATE", "TIME", "LINE"})
        m_names->addItem(QLatin1String(special));
    m_functions = new QListWidget(this);
    m_functions->setObjectName(QStringLiteral("functions"));
    // Each item shows a caption but keeps the bare function name in UserRole, which is what
    // rebuild reads. The empty first entry means no aggregate function.
    const QList<std::pair<QString, QString>> functions{{QString(), QStringLiteral("(yok)")},
                                                       {QStringLiteral("SUM"), QStringLiteral("SUM: toplam")},
                                                       {QStringLiteral("COUNT"), QStringLiteral("COUNT: satır sayısı")},
                                                       {QStringLiteral("AVG"), QStringLiteral("AVG: ortalama")},
                                                       {QStringLiteral("MIN"), QStringLiteral("MIN: en küçük")},
                                                       {QStringLiteral("MAX"), QStringLiteral("MAX: en büyük")}};
    for (const auto &[name, caption] : functions) {
        auto *item = new QListWidgetItem(caption, m_functions);
        item->setData(Qt::UserRole, name);
    }
    // The first rows are set before the currentRowChanged connections below, so setup does not
    // fill the expression. The names list has no current row, so the expression starts empty.
    m_functions->setCurrentRow(0);
    m_formats = new QListWidget(this);
    m_formats->setObjectName(QStringLiteral("formats"));
    const QStringList samples{QStringLiteral("(yok)"),       QStringLiteral("1.234,56"),
                              QStringLiteral("1.234,56; sıfır boş"), QStringLiteral("1.235"),
                              QStringLiteral("31.03.2026"),   QStringLiteral("31 Mart 2026 Salı"),
                              QStringLiteral("08:30")};
    const QStringList list = formats();
    for (int i = 0; i < list.size(); ++i) {
        // An item shows the format followed by its sample, or only the sample for the empty
        // format. UserRole keeps the bare format for rebuild.
        auto *item = new QListWidgetItem(list.at(i).isEmpty() ? samples.at(i)
                                                              : list.at(i) + QStringLiteral("   ") + samples.at(i),
                                         m_formats);
        item->setData(Qt::UserRole, list.at(i));
    }
    m_formats->setCurrentRow(0);
    m_result = new QLineEdit(this);
    m_result->setObjectName(QStringLiteral("expression"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Ekle"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A row change in any of the three lists rebuilds the expression from the current rows of all
    // three.
    for (QListWidget *list : {m_names, m_functions, m_formats})
        connect(list, &QListWidget::currentRowChanged, this, &DesignerExpressionPicker::rebuild);
    // Double-clicking a name first makes it current, which rebuilds the expression. The dialog is
    // then accepted with that result.
    connect(m_names, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto *lists = new QHBoxLayout;
    const auto column = [&](const QString &title, QListWidget *list) {
        auto *box = new QVBoxLayout;
        box->addWidget(new QLabel(title, this));
        box->addWidget(list);
        lists->addLayout(box);
    };
    column(QStringLiteral("Alanlar ve değerler"), m_names);
    column(QStringLiteral("Toplama işlevi"), m_functions);
    column(QStringLiteral("Biçim"), m_formats);
    lists->setStretch(0, 2);
    lists->setStretch(1, 2);
    lists->setStretch(2, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("İfade:"), m_result);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(880, 440);
}

// Example: name AMOUNT, function SUM and format #,##0.00 give [SUM(AMOUNT)|#,##0.00]. COUNT
// ignores the name and gives [COUNT()]. With no name and no function, the inner part is empty and
// the field is cleared.
void DesignerExpressionPicker::rebuild()
{
    const QString name = m_names->currentItem() ? m_names->currentItem()->text() : QString();
    const QString function = m_functions->currentItem() ? m_functions->currentItem()->data(Qt::UserRole).toString()
                                                         : QString();
    const QString format = m_formats->currentItem() ? m_formats->currentItem()->data(Qt::UserRole).toString()
                                                    : QString();
    QString inner = name;
    if (function == QLatin1String("COUNT"))
        inner = QStringLiteral("COUNT()");
    else if (!function.isEmpty())
        inner = function + QLatin1Char('(') + name + QLatin1Char(')');
    // Nothing to wrap in brackets, so the result line is emptied instead.
    if (inner.isEmpty())
        return m_result->clear();
    m_result->setText(QLatin1Char('[') + inner + (format.isEmpty() ? QString() : QLatin1Char('|') + format) +
                      QLatin1Char(']'));
}

// Returns the line as it stands, so any hand edits after the last rebuild are kept. It is empty
// when nothing was picked.
QString DesignerExpressionPicker::expression() const
{
    return m_result->text();
}

DesignerProperties::DesignerProperties(LayoutEditor &editor, Dialogs &dialogs, QWidget *parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_dialogs(dialogs)
{
    m_objectBox = new QGroupBox(QStringLiteral("Nesne"), this);
    auto *form = new QFormLayout(m_objectBox);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_kind = new QLabel(m_objectBox);
    m_kind->setObjectName(QStringLiteral("kind"));
    form->addRow(QStringLiteral("Tür:"), m_kind);

    m_text = new QLineEdit(m_objectBox);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setToolTip(QStringLiteral("Köşeli parantez içindeki ifadeler rapor hazırlanırken değerleriyle "
                                      "yazılır: Adı Soyadı: [AD] [SOYAD]"));
    m_pick = new QPushButton(QStringLiteral("İfade..."), m_objectBox);
    m_pick->setObjectName(QStringLiteral("pickExpression"));
    form->addRow(QStringLiteral("Metin / ifade:"), row(m_objectBox, {m_text, m_pick}));
    m_text->setMinimumWidth(150);
    m_format = new QComboBox(m_objectBox);
    m_format->setObjectName(QStringLiteral("format"));
    m_format->setEditable(true);
    m_format->addItems(DesignerExpressionPicker::formats());
    form->addRow(QStringLiteral("Biçim:"), m_format);

    m_family = new QFontComboBox(m_objectBox);
    m_family->setObjectName(QStringLiteral("fontFamily"));
    m_family->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_family->setMinimumContentsLength(16);
    form->addRow(QStringLiteral("Yazı tipi:"), m_family);
    m_size = new QDoubleSpinBox(m_objectBox);
    m_size->setObjectName(QStringLiteral("fontSize"));
    m_size->setRange(1, 200);
    m_size->setDecimals(1);
    m_size->setSuffix(QStringLiteral(" pt"));
    m_size->setKeyboardTracking(false);
    m_bold = new QCheckBox(QStringLiteral("Kalın"), m_objectBox);
    m_italic = new QCheckBox(QStringLiteral("İtalik"), m_objectBox);
    m_underline = new QCheckBox(QStringLiteral("Altı çizili"), m_objectBox);
    m_size->setMaximumWidth(105);
    form->addRow(QStringLiteral("Yazı boyutu:"), row(m_objectBox, {m_size}));
    form->addRow(QStringLiteral("Yazı biçemi:"), row(m_objectBox, {m_bold, m_italic, m_underline}));

    m_color = new QPushButton(m_objectBox);
    m_color->setObjectName(QStringLiteral("color"));
    m_background = new QPushButton(m_objectBox);
    m_background->setObjectName(QStringLiteral("background"));
    m_transparent = new QCheckBox(QStringLiteral("Saydam"), m_objectBox);
    form->addRow(QStringLiteral("Yazı rengi:"), row(m_objectBox, {m_color}));
    form->addRow(QStringLiteral("Zemin rengi:"), row(m_objectBox, {m_background, m_transparent}));

    // The order left, top, right, bottom must match the side array in the toggle handler further
    // down.
    const char *sides[] = {"Sol", "Üst", "Sağ", "Alt"};
    for (int i = 0; i < 4; ++i)
        m_frame[i] = new QCheckBox(QString::fromUtf8(sides[i]), m_objectBox);
    form->addRow(QStringLiteral("Çerçeve:"), row(m_objectBox, {m_frame[0], m_frame[1], m_frame[2], m_frame[3]}));
    m_frameWidth = millimetres(m_objectBox, 0, 10);
    m_frameWidth->setSingleStep(0.1);
    m_frameColor = new QPushButton(m_objectBox);
    form->addRow(QStringLiteral("Çerçeve kalınlığı:"), row(m_objectBox, {m_frameWidth, m_frameColor}));

    m_align = new QComboBox(m_objectBox);
    m_align->setObjectName(QStringLiteral("align"));
    m_align->addItem(QStringLiteral("Sola"), int(Qt::AlignLeft));
    m_align->addItem(QStringLiteral("Ortaya"), int(Qt::AlignHCenter));
    m_align->addItem(QStringLiteral("Sağa"), int(Qt::AlignRight));
    m_align->addItem(QStringLiteral("İki yana"), int(Qt::AlignJustify));
    m_valign = new QComboBox(m_objectBox);
    m_valign->addItem(QStringLiteral("Üste"), int(Qt::AlignTop));
    m_valign->addItem(QStringLiteral("Ortaya"), int(Qt::AlignVCenter));
    m_valign->addItem(QStringLiteral("Alta"), int(Qt::AlignBottom));
    form->addRow(QStringLiteral("Hizalama:"), row(m_objectBox, {m_align, m_valign}));
    m_wrap = new QCheckBox(QStringLiteral("Satır kaydır"), m_objectBox);
    m_autoHeight = new QCheckBox(QStringLiteral("Yükseklik metne uysun"), m_objectBox);
    form->addRow(QString(), row(m_objectBox, {m_wrap, m_autoHeight}));

    // The order x, y, width, height must match the QRectF built in applyGeometry and the values
    // array in refresh.
    const char *places[] = {"Sol:", "Üst:", "Genişlik:", "Yükseklik:"};
    const char *names[] = {"x", "y", "width", "height"};
    for (int i = 0; i < 4; ++i) {
        m_geometry[i] = millimetres(m_objectBox);
        m_geometry[i]->setObjectName(QLatin1String(names[i]));
        // Any of the four boxes changing sends the whole rectangle, read from all four boxes.
        connect(m_geometry[i], &QDoubleSpinBox::valueChanged, this, [this] { applyGeometry(); });
    }
    for (int i = 0; i < 4; ++i)
        form->addRow(QString::fromUtf8(places[i]), row(m_objectBox, {m_geometry[i]}));
    m_lineWidth = millimetres(m_objectBox, 0, 10);
    m_lineWidth->setSingleStep(0.1);
    m_radius = millimetres(m_objectBox, 0, 100);
    form->addRow(QStringLiteral("Çizgi kalınlığı:"), row(m_objectBox, {m_lineWidth}));
    form->addRow(QStringLiteral("Köşe yarıçapı:"), row(m_objectBox, {m_radius}));
    m_imageFile = new QLineEdit(m_objectBox);
    m_imageColumn = new QLineEdit(m_objectBox);
    form->addRow(QStringLiteral("Resim dosyası:"), m_imageFile);
    form->addRow(QStringLiteral("Resim sütunu:"), m_imageColumn);
    m_chartKind = new QComboBox(m_objectBox);
    m_chartKind->addItems({QStringLiteral("Çubuk"), QStringLiteral("Pasta")});
    m_chartLabel = new QLineEdit(m_objectBox);
    form->addRow(QStringLiteral("Grafik türü:"), m_chartKind);
    form->addRow(QStringLiteral("Grafik etiketi:"), m_chartLabel);

    m_bandBox = new QGroupBox(QStringLiteral("Bant"), this);
    auto *bandForm = new QFormLayout(m_bandBox);
    m_bandKind = new QLabel(m_bandBox);
    // A band height can be from 0 to 1000 mm, while object positions allow negatives.
    m_bandHeight = millimetres(m_bandBox, 0, 1000);
    m_bandHeight->setObjectName(QStringLiteral("bandHeight"));
    m_bandGroup = new QLineEdit(m_bandBox);
    m_bandGroup->setObjectName(QStringLiteral("bandGroup"));
    m_bandGroup->setToolTip(QStringLiteral("Değeri değiştiğinde yeni grup başlar, örneğin [BOLUM]"));
    m_bandNewPage = new QCheckBox(QStringLiteral("Her grup yeni sayfada başlasın"), m_bandBox);
    bandForm->addRow(QStringLiteral("Tür:"), m_bandKind);
    bandForm->addRow(QStringLiteral("Yükseklik:"), m_bandHeight);
    bandForm->addRow(QStringLiteral("Grup ifadesi:"), m_bandGroup);
    bandForm->addRow(QString(), m_bandNewPage);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_objectBox);
    layout->addWidget(m_bandBox);
    layout->addStretch();

    // Edits.
    connect(m_text, &QLineEdit::editingFinished, this, [this] { applyText(); });
    connect(m_pick, &QPushButton::clicked, this, [this] {
        DesignerExpressionPicker picker(m_nameList, this);
        // Cancelling, or accepting with an empty expression, leaves the text alone.
        if (picker.exec() != QDialog::Accepted || picker.expression().isEmpty())
            return;
        // The expression is inserted at the cursor, replacing any selected text, so it can go into
        // existing text. The text is then applied at once rather than waiting for editingFinished.
        m_text->insert(picker.expression());
        applyText();
    });
    // The same apply runs when a format is picked from the list and when typed text is confirmed.
    const auto applyFormat = [this] {
        const QString format = m_format->currentText();
        change(QStringLiteral("Biçim"), [&](DesignObject &o) { o.format = format; });
    };
    connect(m_format, &QComboBox::textActivated, this, applyFormat);
    connect(m_format->lineEdit(), &QLineEdit::editingFinished, this, applyFormat);
    connect(m_family, &QFontComboBox::currentFontChanged, this, [this](const QFont &font) {
        change(QStringLiteral("Yazı tipi"), [&](DesignObject &o) { o.font.family = font.family(); });
    });
    connect(m_size, &QDoubleSpinBox::valueChanged, this, [this](double size) {
        change(QStringLiteral("Yazı boyutu"), [&](DesignObject &o) { o.font.size = size; });
    });
    connect(m_bold, &QCheckBox::toggled, this,
            [this](bool on) { change(QStringLiteral("Kalın"), [&](DesignObject &o) { o.font.bold = on; }); });
    connect(m_italic, &QCheckBox::toggled, this,
            [this](bool on) { change(QStringLiteral("İtalik"), [&](DesignObject &o) { o.font.italic = on; }); });
    connect(m_underline, &QCheckBox::toggled, this, [this](bool on) {
        change(QStringLiteral("Altı çizili"), [&](DesignObject &o) { o.font.underline = on; });
    });
    connect(m_color, &QPushButton::clicked, this,
            [this] { pickColor(m_color, QStringLiteral("Yazı rengi"), &DesignObject::color); });
    connect(m_background, &QPushButton::clicked, this,
            [this] { pickColor(m_background, QStringLiteral("Zemin rengi"), &DesignObject::background); });
    // Turning transparency on clears the background to an invalid colour. Turning it off sets
    // white only on objects whose background is still invalid, so existing colours survive.
    connect(m_transparent, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            change(QStringLiteral("Saydam zemin"), [](DesignObject &o) { o.background = QColor(); });
        else
            change(QStringLiteral("Zemin rengi"), [](DesignObject &o) {
                if (!o.background.isValid())
                    o.background = Qt::white;
            });
    });
    for (int i = 0; i < 4; ++i)
        connect(m_frame[i], &QCheckBox::toggled, this, [this, i](bool on) {
            change(QStringLiteral("Çerçeve"), [&](DesignObject &o) {
                // The index picks the frame side in the same order as the checkbox labels.
                bool *side[] = {&o.frame.left, &o.frame.top, &o.frame.right, &o.frame.bottom};
                *side[i] = on;
            });
        });
    connect(m_frameWidth, &QDoubleSpinBox::valueChanged, this, [this](double w) {
        change(QStringLiteral("Çerçeve kalınlığı"), [&](DesignObject &o) { o.frame.width = w; });
    });
    connect(m_frameColor, &QPushButton::clicked, this, [this] {
        const QList<ObjectRef> selection = m_editor.selection();
        if (selection.isEmpty())
            return;
        // The dialog starts from the first selected object's frame colour. A cancel returns an
        // invalid colour and changes nothing.
        const QColor c = QColorDialog::getColor(m_editor.object(selection.first()).frame.color, this,
                                                QStringLiteral("Çerçeve rengi"));
        if (c.isValid())
            change(QStringLiteral("Çerçeve rengi"), [&](DesignObject &o) { o.frame.color = c; });
    });
    // Both combos are read each time, so changing the horizontal alignment keeps the vertical one
    // and the reverse.
    const auto alignment = [this] {
        const auto h = Qt::Alignment(m_align->currentData().toInt());
        const auto v = Qt::Alignment(m_valign->currentData().toInt());
        change(QStringLiteral("Hizalama"), [&](DesignObject &o) { o.align = h | v; });
    };
    connect(m_align, &QComboBox::currentIndexChanged, this, alignment);
    connect(m_valign, &QComboBox::currentIndexChanged, this, alignment);
    connect(m_wrap, &QCheckBox::toggled, this,
            [this](bool on) { change(QStringLiteral("Satır kaydır"), [&](DesignObject &o) { o.wrap = on; }); });
    connect(m_autoHeight, &QCheckBox::toggled, this, [this](bool on) {
        change(QStringLiteral("Yükseklik metne uysun"), [&](DesignObject &o) { o.autoHeight = on; });
    });
    connect(m_lineWidth, &QDoubleSpinBox::valueChanged, this, [this](double w) {
        change(QStringLiteral("Çizgi kalınlığı"), [&](DesignObject &o) { o.lineWidth = w; });
    });
    connect(m_radius, &QDoubleSpinBox::valueChanged, this, [this](double r) {
        change(QStringLiteral("Köşe yarıçapı"), [&](DesignObject &o) { o.radius = r; });
    });
    connect(m_imageFile, &QLineEdit::editingFinished, this, [this] {
        const QString file = m_imageFile->text().trimmed();
        change(QStringLiteral("Resim dosyası"), [&](DesignObject &o) { o.imageFile = file; });
    });
    connect(m_imageColumn, &QLineEdit::editingFinished, this, [this] {
        // The column name is stored trimmed and upper-cased.
        const QString column = m_imageColumn->text().trimmed().toUpper();
        change(QStringLiteral("Resim sütunu"), [&](DesignObject &o) { o.imageColumn = column; });
    });
    connect(m_chartKind, &QComboBox::currentIndexChanged, this, [this](int kind) {
        // Index 1 of the combo is the pie entry; any other index means bars.
        change(QStringLiteral("Grafik türü"), [&](DesignObject &o) { o.pie = kind == 1; });
    });
    connect(m_chartLabel, &QLineEdit::editingFinished, this, [this] {
        const QString label = m_chartLabel->text();
        QList<Segment> segments;
        QString message;
        // The label must compile as text with expressions. If it does not, the error is shown and
        // the stored label stays as it was.
        if (!compileText(label, &segments, &message))
            return m_dialogs.error(ErrorTitle, QStringLiteral("Grafik etiketi hatalı: %1").arg(message));
        change(QStringLiteral("Grafik etiketi"), [&](DesignObject &o) { o.label = label; });
    });
    // Band edits go straight to the editor, not through change, so they check m_updating
    // themselves.
    connect(m_bandHeight, &QDoubleSpinBox::valueChanged, this, [this](double h) {
        if (!m_updating)
            m_editor.setBandHeight(m_band, h);
    });
    connect(m_bandGroup, &QLineEdit::editingFinished, this, [this] {
        // An out-of-range band or an unchanged text is skipped, so leaving the field without
        // typing changes nothing.
        if (m_updating || m_band < 0 || m_band >= m_editor.design().bands.size() ||
            m_bandGroup->text() == m_editor.design().bands.at(m_band).group)
            return;
        QString error;
        if (!m_editor.setBandGroup(m_band, m_bandGroup->text(), &error)) {
            m_dialogs.error(ErrorTitle, error);
            // After a rejected group expression, refresh puts the stored group back into the
            // field.
            refresh();
        }
    });
    connect(m_bandNewPage, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_updating)
            m_editor.setBandNewPage(m_band, on);
    });

    // Any editor change or selection change reloads the whole panel. The call below fills it once
    // at start.
    connect(&m_editor, &LayoutEditor::changed, this, &DesignerProperties::refresh);
    connect(&m_editor, &LayoutEditor::selectionChanged, this, &DesignerProperties::refresh);
    refresh();
}

// An index outside the design's bands disables the band box in refresh.
void DesignerProperties::setCurrentBand(int band)
{
    m_band = band;
    refresh();
}

void DesignerProperties::showColor(QPushButton *button, const QColor &color)
{
    // An invalid colour shows the text yok and a transparent swatch.
    button->setText(color.isValid() ? color.name() : QStringLiteral("yok"));
    QPixmap swatch(14, 14);
    swatch.fill(color.isValid() ? color : Qt::transparent);
    button->setIcon(QIcon(swatch));
}

// The member pointer chooses which colour field of each object is read and written. The dialog
// starts from the first selected object's value, or from white when that value is invalid.
void DesignerProperties::pickColor(QPushButton *button, const QString &what, QColor DesignObject::*member)
{
    const QList<ObjectRef> selection = m_editor.selection();
    if (selection.isEmpty())
        return;
    const QColor start = m_editor.object(selection.first()).*member;
    const QColor c = QColorDialog::getColor(start.isValid() ? start : QColor(Qt::white), this, what);
    if (!c.isValid())
        return;
    change(what, [&](DesignObject &o) { o.*member = c; });
    // The button is updated here as soon as the colour is picked.
    showColor(button, c);
}

// Edits are dropped while refresh loads the widgets. refresh fills them from the first selected
// object, and setChecked or setValue emit signals. Without this guard, those signals would copy
// the first object's values onto every selected object.
void DesignerProperties::change(const QString &what, const std::function<void(DesignObject &)> &edit)
{
    if (m_updating)
        return;
    m_editor.changeObjects(m_editor.selection(), what, edit);
}

void DesignerProperties::applyText()
{
    if (m_updating)
        return;
    const QList<ObjectRef> selection = m_editor.selection();
    // The field is compared with the first selected object's text only, so an unchanged field
    // sends no edit.
    if (selection.isEmpty() || m_text->text() == m_editor.object(selection.first()).text)
        return;
    QString error;
    // The editor may reject the text with a message. The field then keeps the rejected text and
    // takes focus again so it can be corrected.
    if (!m_editor.setText(selection, m_text->text(), &error)) {
        m_dialogs.error(ErrorTitle, error);
        m_text->setFocus();
    }
}

void DesignerProperties::applyGeometry()
{
    if (m_updating)
        return;
    const QList<ObjectRef> selection = m_editor.selection();
    // Geometry is only set for a single selection, matching refresh, which disables these boxes
    // otherwise.
    if (selection.size() != 1)
        return;
    m_editor.setGeometry(selection.first(), QRectF(m_geometry[0]->value(), m_geometry[1]->value(),
                                                   m_geometry[2]->value(), m_geometry[3]->value()));
}

void DesignerProperties::refresh()
{
    // The flag stays set until the end, so every signal fired by the setters below is ignored by
    // change and the band handlers.
    m_updating = true;
    const QList<ObjectRef> selection = m_editor.selection();
    m_objectBox->setEnabled(!selection.isEmpty());
    if (!selection.isEmpty()) {
        const DesignObject &o = m_editor.object(selection.first());
        // With several objects selected, the kind label gives the count and the first object's
        // type. All other fields show only that first object.
        m_kind->setText(selection.size() == 1 ? objectTitle(o.type)
                                              : QStringLiteral("%1 nesne seçili (ilki: %2)")
                                                    .arg(selection.size())
                                                    .arg(objectTitle(o.type)));
        const bool texty = o.type == ObjectType::Text || o.type == ObjectType::RichText;
        // The text is kept only when the user is in the field and it already matches. This avoids
        // moving the cursor during editing.
        if (!m_text->hasFocus() || m_text->text() != o.text)
            m_text->setText(o.text);
        // Lines, rectangles, rounded rectangles and images take no text, so the picker button
        // follows the field's state.
        m_text->setEnabled(o.type != ObjectType::Line && o.type != ObjectType::Rect &&
                           o.type != ObjectType::RoundRect && o.type != ObjectType::Image);
        m_pick->setEnabled(m_text->isEnabled());
        m_format->setCurrentText(o.format);
        m_family->setCurrentFont(QFont(o.font.family));
        m_size->setValue(o.font.size);
        m_bold->setChecked(o.font.bold);
        m_italic->setChecked(o.font.italic);
        m_underline->setChecked(o.font.underline);
        // Format, font and alignment controls apply only to text, rich text and chart objects.
        for (QWidget *w : {static_cast<QWidget *>(m_format), static_cast<QWidget *>(m_family),
                           static_cast<QWidget *>(m_size), static_cast<QWidget *>(m_bold),
                           static_cast<QWidget *>(m_italic), static_cast<QWidget *>(m_underline),
                           static_cast<QWidget *>(m_align), static_cast<QWidget *>(m_valign),
                           static_cast<QWidget *>(m_wrap), static_cast<QWidget *>(m_autoHeight)})
            w->setEnabled(texty || o.type == ObjectType::Chart);
        showColor(m_color, o.color);
        showColor(m_background, o.background);
        // An invalid background is what the transparent state stores, so the box follows it.
        m_transparent->setChecked(!o.background.isValid());
        m_frame[0]->setChecked(o.frame.left);
        m_frame[1]->setChecked(o.frame.top);
        m_frame[2]->setChecked(o.frame.right);
        m_frame[3]->setChecked(o.frame.bottom);
        m_frameWidth->setValue(o.frame.width);
        showColor(m_frameColor, o.frame.color);
        // The stored alignment holds both directions. Each combo is matched against its own masked
        // part. If findData finds no match it returns -1, which leaves the combo with no current
        // item.
        m_align->setCurrentIndex(m_align->findData(int(o.align & Qt::AlignHorizontal_Mask)));
        m_valign->setCurrentIndex(m_valign->findData(int(o.align & Qt::AlignVertical_Mask)));
        m_wrap->setChecked(o.wrap);
        m_autoHeight->setChecked(o.autoHeight);
        const QRectF r = o.rect;
        const double values[] = {r.x(), r.y(), r.width(), r.height()};
        for (int i = 0; i < 4; ++i) {
            m_geometry[i]->setValue(values[i]);
            // Geometry boxes show the first object's rectangle but are enabled only for a single
            // selection.
            m_geometry[i]->setEnabled(selection.size() == 1);
        }
        m_lineWidth->setValue(o.lineWidth);
        m_radius->setValue(o.radius);
        m_radius->setEnabled(o.type == ObjectType::RoundRect);
        m_imageFile->setText(o.imageFile);
        m_imageColumn->setText(o.imageColumn);
        m_imageFile->setEnabled(o.type == ObjectType::Image);
        m_imageColumn->setEnabled(o.type == ObjectType::Image);
        m_chartKind->setCurrentIndex(o.pie ? 1 : 0);
        m_chartLabel->setText(o.label);
        m_chartKind->setEnabled(o.type == ObjectType::Chart);
        m_chartLabel->setEnabled(o.type == ObjectType::Chart);
    } else {
        // With nothing selected the object box is disabled. Only the kind label and text are
        // reset; the other widgets keep their last values.
        m_kind->setText(QStringLiteral("(seçili nesne yok)"));
        m_text->clear();
    }
    // The band box shows m_band only when it indexes an existing band; otherwise the box is
    // disabled.
    const bool haveBand = m_band >= 0 && m_band < m_editor.design().bands.size();
    m_bandBox->setEnabled(haveBand);
    if (haveBand) {
        const DesignBand &b = m_editor.design().bands.at(m_band);
        m_bandKind->setText(bandTitle(b.type));
        m_bandHeight->setValue(b.height);
        // A group expression applies only to group headers and footers. Starting a new page
        // applies only to group headers.
        const bool grouped = b.type == BandType::GroupHeader || b.type == BandType::GroupFooter;
        m_bandGroup->setText(b.group);
        m_bandGroup->setEnabled(grouped);
        m_bandNewPage->setChecked(b.startNewPage);
        m_bandNewPage->setEnabled(b.type == BandType::GroupHeader);
    }
    // Signals from the setters above were emitted synchronously and have already been ignored, so
    // user edits are accepted again from here.
    m_updating = false;
}
