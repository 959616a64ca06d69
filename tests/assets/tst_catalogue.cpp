// Checks every embedded picture and icon image against the catalogue of
// pictures: format, exact size, one opaque frame, and the colours each kind
// may use. The expected values are typed here from the catalogue, not read
// from the generator, so a slip in either shows up as a difference.

#include <algorithm>

#include <QColor>
#include <QDirIterator>
#include <QImage>
#include <QImageReader>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QtTest>

namespace {

enum ColourRule {
    AnyColours,
    TwoTone,       // only pure black and pure white, both present
    Greys,         // greys only, white among them, smoothed (more than two)
    SmoothedKana,  // Greys, with black, 21 to 32 colours in all
};

struct KanaSizes {
    const char *romaji;
    QSize hiragana;
    QSize katakana;
};

// Width x height of each kana picture, hiragana / katakana.
const KanaSizes kKana[] = {
    {"a", {28, 35}, {28, 32}},  {"i", {28, 35}, {26, 32}},  {"u", {28, 35}, {26, 30}},
    {"e", {28, 35}, {31, 28}},  {"o", {28, 35}, {31, 31}},
    {"ka", {28, 35}, {29, 33}}, {"ki", {25, 35}, {32, 33}}, {"ku", {24, 31}, {27, 30}},
    {"ke", {27, 29}, {28, 31}}, {"ko", {25, 32}, {29, 27}},
    {"sa", {25, 31}, {29, 31}}, {"si", {29, 30}, {27, 25}}, {"su", {28, 31}, {27, 27}},
    {"se", {28, 30}, {28, 30}}, {"so", {25, 29}, {24, 28}},
    {"ta", {29, 30}, {26, 29}}, {"ti", {26, 32}, {29, 32}}, {"tu", {29, 29}, {29, 29}},
    {"te", {28, 29}, {30, 29}}, {"to", {27, 32}, {24, 31}},
    {"na", {32, 31}, {28, 28}}, {"ni", {28, 27}, {30, 24}}, {"nu", {33, 27}, {25, 30}},
    {"ne", {33, 29}, {25, 31}}, {"no", {31, 30}, {27, 30}},
    {"ha", {32, 28}, {28, 25}}, {"hi", {29, 28}, {24, 28}}, {"hu", {31, 31}, {24, 25}},
    {"he", {35, 27}, {29, 24}}, {"ho", {31, 30}, {29, 30}},
    {"ma", {30, 32}, {27, 26}}, {"mi", {31, 31}, {25, 28}}, {"mu", {31, 31}, {29, 28}},
    {"me", {30, 27}, {27, 30}}, {"mo", {24, 33}, {28, 27}},
    {"ya", {33, 30}, {29, 28}}, {"yu", {34, 32}, {30, 26}}, {"yo", {30, 34}, {26, 28}},
    {"ra", {30, 32}, {24, 28}}, {"ri", {24, 33}, {24, 30}}, {"ru", {28, 31}, {29, 29}},
    {"re", {30, 30}, {26, 28}}, {"ro", {28, 30}, {27, 26}},
    {"wa", {31, 33}, {26, 28}}, {"wo", {29, 32}, {25, 29}},
    {"n", {31, 34}, {27, 26}},
    {"ga", {35, 35}, {32, 29}}, {"gi", {33, 33}, {30, 30}}, {"gu", {32, 33}, {30, 29}},
    {"ge", {34, 34}, {29, 29}}, {"go", {30, 34}, {28, 26}},
    {"za", {29, 33}, {30, 30}}, {"zi", {29, 34}, {29, 29}}, {"zu", {30, 38}, {27, 28}},
    {"ze", {31, 31}, {28, 28}}, {"zo", {31, 34}, {30, 29}},
    {"da", {33, 36}, {30, 29}}, {"di", {36, 34}, {29, 29}}, {"du", {34, 31}, {30, 28}},
    {"de", {33, 32}, {30, 29}}, {"do", {31, 34}, {23, 29}},
    {"ba", {34, 33}, {30, 26}}, {"bi", {34, 33}, {29, 27}}, {"bu", {31, 34}, {28, 28}},
    {"be", {33, 32}, {32, 27}}, {"bo", {34, 34}, {29, 30}},
    {"pa", {32, 32}, {29, 23}}, {"pi", {35, 33}, {27, 27}}, {"pu", {36, 34}, {30, 26}},
    {"pe", {37, 28}, {31, 25}}, {"po", {35, 34}, {28, 27}},
};

const QColor kWhite(255, 255, 255);
const QColor kWindowGrey(224, 224, 224);  // &H00E0E0E0&
const QColor kMenuPanel(128, 255, 255);   // &H00FFFF80&

struct Picture {
    QString path;
    QByteArray format;
    QSize size;
    ColourRule rule;
    QColor ground;  // invalid where the catalogue sets no ground colour
};

QList<Picture> catalogue()
{
    QList<Picture> all;
    const auto add = [&all](const QString &path, const char *format, QSize size,
                            ColourRule rule, const QColor &ground = QColor()) {
        all.append({path, QByteArray(format), size, rule, ground});
    };

    for (const KanaSizes &k : kKana) {
        add(QStringLiteral(":/pictures/hiragana/%1.gif").arg(k.romaji), "gif", k.hiragana,
            TwoTone);
        add(QStringLiteral(":/pictures/katakana/%1.gif").arg(k.romaji), "gif", k.katakana,
            SmoothedKana);
    }

    add(":/pictures/blank.gif", "gif", {34, 34}, AnyColours);
    add(":/pictures/logo_small.gif", "gif", {38, 28}, AnyColours);
    add(":/pictures/logo_large.gif", "gif", {75, 56}, AnyColours);
    add(":/pictures/title_banner.jpg", "jpeg", {236, 59}, AnyColours, kWindowGrey);
    add(":/pictures/menu_caption.gif", "gif", {385, 17}, AnyColours, kWindowGrey);
    add(":/pictures/congratulations.jpg", "jpeg", {275, 59}, AnyColours, kWhite);
    add(":/pictures/back_to_main.jpg", "jpeg", {118, 39}, AnyColours, kWhite);
    add(":/pictures/end_hiragana.gif", "gif", {50, 50}, AnyColours);
    add(":/pictures/end_katakana.gif", "gif", {50, 50}, AnyColours);
    for (const char *word : {"kana", "test", "hiragana", "katakana", "chart"}) {
        add(QStringLiteral(":/pictures/menu_%1.jpg").arg(word), "jpeg", {59, 29}, AnyColours);
        add(QStringLiteral(":/pictures/menu_%1_hover.jpg").arg(word), "jpeg", {59, 29},
            AnyColours, kMenuPanel);
    }

    const QSize hiraganaTables[] = {{143, 101}, {162, 95}, {147, 170}, {175, 177}, {89, 273}};
    const QSize katakanaTables[] = {{144, 96}, {138, 93}, {143, 143}, {152, 146}, {83, 269}};
    for (int t = 1; t <= 5; ++t) {
        // Only the small characters of the "all" table need grey edges.
        add(QStringLiteral(":/pictures/table_hiragana_%1.gif").arg(t), "gif",
            hiraganaTables[t - 1], t < 5 ? TwoTone : Greys, kWhite);
        add(QStringLiteral(":/pictures/table_katakana_%1.gif").arg(t), "gif",
            katakanaTables[t - 1], Greys, kWhite);
    }

    for (int k = 0; k <= 15; ++k)
        add(QStringLiteral(":/pictures/number_%1.gif").arg(k), "gif", {40, 40}, Greys, kWhite);
    add(":/pictures/kana_chart.jpg", "jpeg", {477, 665}, AnyColours);
    return all;
}

QSet<QRgb> coloursOf(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            colours.insert(line[x] | 0xff000000u);
    }
    return colours;
}

bool isGrey(QRgb c) { return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c); }

bool isInk(const QImage &image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

QImage load(const QString &path, QByteArray *format = nullptr)
{
    QImageReader reader(path);
    if (format)
        *format = reader.format();
    return reader.read();
}

// White areas wholly enclosed by ink, each as its bounding box and pixel count.
struct Hole {
    QRect box;
    int pixels;
};

QList<Hole> enclosedWhiteAreas(const QImage &image)
{
    const int w = image.width();
    const int h = image.height();
    QList<bool> seen(w * h, false);
    QList<Hole> holes;
    for (int y0 = 0; y0 < h; ++y0) {
        for (int x0 = 0; x0 < w; ++x0) {
            if (seen[y0 * w + x0] || isInk(image, x0, y0))
                continue;
            QList<QPoint> stack{{x0, y0}};
            seen[y0 * w + x0] = true;
            QRect box(x0, y0, 1, 1);
            int pixels = 0;
            bool touchesBorder = false;
            while (!stack.isEmpty()) {
                const QPoint p = stack.takeLast();
                ++pixels;
                box = box.united(QRect(p, QSize(1, 1)));
                if (p.x() == 0 || p.y() == 0 || p.x() == w - 1 || p.y() == h - 1)
                    touchesBorder = true;
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h)
                        continue;
                    if (seen[q.y() * w + q.x()] || isInk(image, q.x(), q.y()))
                        continue;
                    seen[q.y() * w + q.x()] = true;
                    stack.append(q);
                }
            }
            if (!touchesBorder)
                holes.append({box, pixels});
        }
    }
    return holes;
}

// How much ink covers a pixel, 0 for white to 1 for black.
double coverage(const QImage &image, int x, int y)
{
    return (255 - qGray(image.pixel(x, y))) / 255.0;
}

// The mean width of the strokes, in pixels: twice the area of the ink over
// the length of its outline, since a stroke of width w and length l has an
// area of wl and an outline of about 2l. The outline is traced where the
// coverage crosses one half (marching squares) around a white frame, so it
// closes at the picture's edges; in a two-tone picture it cuts each pixel
// corner diagonally instead of following the stair steps.
double strokeWidth(const QImage &image)
{
    const int w = image.width() + 2;
    const int h = image.height() + 2;
    QList<double> ink(w * h, 0.0);
    double area = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double c = coverage(image, x, y);
            ink[(y + 1) * w + x + 1] = c;
            area += c;
        }
    }
    const QPointF corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    double outline = 0;
    for (int y = 0; y + 1 < h; ++y) {
        for (int x = 0; x + 1 < w; ++x) {
            const double value[4] = {ink[y * w + x], ink[y * w + x + 1],
                                     ink[(y + 1) * w + x + 1], ink[(y + 1) * w + x]};
            QPointF crossing[4];
            int crossings = 0;
            for (int i = 0; i < 4; ++i) {
                const double a = value[i];
                const double b = value[(i + 1) % 4];
                if ((a >= 0.5) != (b >= 0.5)) {
                    const double t = (0.5 - a) / (b - a);
                    crossing[crossings++] = corners[i] + (corners[(i + 1) % 4] - corners[i]) * t;
                }
            }
            const auto length = [&crossing](int i, int j) {
                return QLineF(crossing[i], crossing[j]).length();
            };
            if (crossings == 2) {
                outline += length(0, 1);
            } else if (crossings == 4) {
                // Ink at two opposite corners only: join each crossing to its
                // nearer neighbour.
                outline += std::min(length(0, 1) + length(2, 3), length(0, 3) + length(1, 2));
            }
        }
    }
    return outline > 0 ? 2 * area / outline : 0;
}

} // namespace

class TestCatalogue : public QObject
{
    Q_OBJECT

private:
    static void addKanaRows()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        for (const KanaSizes &k : kKana) {
            const QString hira = QStringLiteral(":/pictures/hiragana/%1.gif").arg(k.romaji);
            const QString kata = QStringLiteral(":/pictures/katakana/%1.gif").arg(k.romaji);
            QTest::newRow(qPrintable(hira)) << hira << k.hiragana;
            QTest::newRow(qPrintable(kata)) << kata << k.katakana;
        }
    }

private slots:
    void picture_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("rule");
        QTest::addColumn<QColor>("ground");
        for (const Picture &p : catalogue())
            QTest::newRow(qPrintable(p.path)) << p.path << p.format << p.size << int(p.rule)
                                              << p.ground;
    }

    void picture()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, format);
        QFETCH(QSize, size);
        QFETCH(int, rule);
        QFETCH(QColor, ground);

        QImageReader reader(path);
        QCOMPARE(reader.format(), format);
        QCOMPARE(reader.imageCount(), 1);
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.size(), size);
        QVERIFY(!image.hasAlphaChannel());

        const QSet<QRgb> colours = coloursOf(image);
        const QRgb black = qRgb(0, 0, 0);
        const QRgb white = qRgb(255, 255, 255);
        switch (rule) {
        case TwoTone:
            QCOMPARE(colours, (QSet<QRgb>{black, white}));
            break;
        case SmoothedKana:
            QVERIFY2(colours.size() >= 21 && colours.size() <= 32,
                     qPrintable(QString::number(colours.size()) + " colours"));
            QVERIFY(colours.contains(black));
            Q_FALLTHROUGH();
        case Greys:
            QVERIFY(std::all_of(colours.begin(), colours.end(), isGrey));
            QVERIFY(colours.contains(white));
            QVERIFY(colours.size() > 2);
            break;
        default:
            break;
        }

        if (ground.isValid()) {
            // The ground must blend into what lies behind the picture; JPEG
            // may move a flat colour by a step or two.
            for (const QPoint corner : {QPoint(0, 0), QPoint(size.width() - 1, 0),
                                        QPoint(0, size.height() - 1),
                                        QPoint(size.width() - 1, size.height() - 1)}) {
                const QColor c = image.pixelColor(corner);
                const bool close = qAbs(c.red() - ground.red()) <= 4
                                   && qAbs(c.green() - ground.green()) <= 4
                                   && qAbs(c.blue() - ground.blue()) <= 4;
                QVERIFY2(close, qPrintable(QStringLiteral("corner (%1,%2) is %3, ground %4")
                                               .arg(corner.x()).arg(corner.y())
                                               .arg(c.name(), ground.name())));
            }
        }
    }

    // Nothing stray in the resources and nothing missing: the table above
    // is the whole catalogue, 174 GIF and 14 JPEG pictures.
    void resourcesHoldExactlyTheCatalogue()
    {
        QSet<QString> expected;
        int gif = 0;
        int jpeg = 0;
        for (const Picture &p : catalogue()) {
            expected.insert(p.path);
            ++(p.format == "gif" ? gif : jpeg);
        }
        QCOMPARE(expected.size(), 188);
        QCOMPARE(gif, 174);
        QCOMPARE(jpeg, 14);

        QSet<QString> present;
        QDirIterator it(":/pictures", QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            present.insert(it.next());
        QCOMPARE(present - expected, QSet<QString>());
        QCOMPARE(expected - present, QSet<QString>());
    }

    void kanaFillsItsPicture_data() { addKanaRows(); }

    // One large character, centred. Every kana of a script is set in one
    // type size, so one with little ink across its box (to, ko) keeps more
    // margin than one that fills it, but its ink still reaches within four
    // pixels of both edges along at least one axis.
    void kanaFillsItsPicture()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);

        const QImage image = load(path);
        QCOMPARE(image.size(), size);
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (isInk(image, x, y))
                    ink = ink.united(QRect(x, y, 1, 1));
        QVERIFY(!ink.isEmpty());
        const int left = ink.left();
        const int right = image.width() - 1 - ink.right();
        const int top = ink.top();
        const int bottom = image.height() - 1 - ink.bottom();
        QVERIFY2((left <= 4 && right <= 4) || (top <= 4 && bottom <= 4),
                 qPrintable(QStringLiteral("margins l%1 r%2 t%3 b%4")
                                .arg(left).arg(right).arg(top).arg(bottom)));
        QVERIFY(qAbs(left - right) <= 2);
        QVERIFY(qAbs(top - bottom) <= 2);
    }

    void strokeWidthReadsWeightNotSize_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("smoothed");
        QTest::newRow("square 12, 2 px") << 12 << 2.0 << false;
        QTest::newRow("square 30, 2 px") << 30 << 2.0 << false;
        QTest::newRow("square 30, 4 px") << 30 << 4.0 << false;
        QTest::newRow("smoothed ring 14, 2 px") << 14 << 2.0 << true;
        QTest::newRow("smoothed ring 30, 2 px") << 30 << 2.0 << true;
        QTest::newRow("smoothed ring 30, 3.5 px") << 30 << 3.5 << true;
    }

    // The measure the next check relies on: a frame or a ring of one
    // weight reads as that weight, however large it is drawn.
    void strokeWidthReadsWeightNotSize()
    {
        QFETCH(int, side);
        QFETCH(double, width);
        QFETCH(bool, smoothed);

        QImage image(side + 4, side + 4, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(Qt::NoPen);
        const QRectF outer(2, 2, side, side);
        const QRectF inner = outer.adjusted(width, width, -width, -width);
        if (smoothed) {
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath ring;
            ring.addEllipse(outer);
            ring.addEllipse(inner);
            painter.fillPath(ring, Qt::black);
        } else {
            painter.fillRect(outer, Qt::black);
            painter.fillRect(inner, Qt::white);
        }
        painter.end();
        const double measured = strokeWidth(image);
        QVERIFY2(qAbs(measured - width) < 0.1, qPrintable(QString::number(measured)));
    }

    void strokesAreEvenWithinAScript_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("hiragana") << QStringLiteral("hiragana");
        QTest::newRow("katakana") << QStringLiteral("katakana");
    }

    // A learner reads the kana of a script side by side, so they must look
    // like one typeface: no picture's strokes may be much heavier or lighter
    // than the script's median. The font's own kana, all drawn at one size,
    // differ by up to a fifth either way under this measure (dots, rings and
    // the tapered ends of short strokes read light, a single long stroke
    // reads heavy), so the bound leaves room for that and for a glyph set a
    // little smaller to fit its picture. Kana scaled each to fill its own
    // picture read up to two fifths heavier.
    void strokesAreEvenWithinAScript()
    {
        QFETCH(QString, script);
        constexpr double kMaxDeviation = 0.3;

        QList<QPair<QString, double>> widths;
        for (const KanaSizes &k : kKana) {
            const QImage image = load(QStringLiteral(":/pictures/%1/%2.gif").arg(script, k.romaji));
            QVERIFY(!image.isNull());
            widths.append({QString::fromLatin1(k.romaji), strokeWidth(image)});
        }
        QList<double> sorted;
        for (const auto &w : widths) {
            sorted.append(w.second);
        }
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted[sorted.size() / 2];

        QStringList uneven;
        for (const auto &[romaji, width] : widths) {
            if (qAbs(width / median - 1) > kMaxDeviation) {
                uneven.append(QStringLiteral("%1 %2 px (%3 x)")
                                  .arg(romaji)
                                  .arg(width, 0, 'f', 2)
                                  .arg(width / median, 0, 'f', 2));
            }
        }
        QVERIFY2(uneven.isEmpty(),
                 qPrintable(QStringLiteral("median %1 px, from %2 to %3 px; beyond %4%: %5")
                                .arg(median, 0, 'f', 2)
                                .arg(sorted.first(), 0, 'f', 2)
                                .arg(sorted.last(), 0, 'f', 2)
                                .arg(kMaxDeviation * 100)
                                .arg(uneven.join(QStringLiteral(", ")))));
    }

    void handakutenIsAnOpenRing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("ring");
        for (const char *script : {"hiragana", "katakana"}) {
            for (const char *vowel : {"a", "i", "u", "e", "o"}) {
                for (const char *consonant : {"b", "p"}) {
                    const QString path = QStringLiteral(":/pictures/%1/%2%3.gif")
                                             .arg(script, consonant, vowel);
                    QTest::newRow(qPrintable(path)) << path << (consonant[0] == 'p');
                }
            }
        }
    }

    // What tells "pa" from "ba" is the small circle at the top right. It
    // must show white inside at the picture's own size; the dakuten of the
    // b row must enclose no such area.
    void handakutenIsAnOpenRing()
    {
        QFETCH(QString, path);
        QFETCH(bool, ring);

        const QImage image = load(path);
        QVERIFY(!image.isNull());
        const QRect topRight(image.width() / 2, 0, image.width() - image.width() / 2,
                             image.height() / 2);
        int rings = 0;
        for (const Hole &hole : enclosedWhiteAreas(image))
            if (topRight.contains(hole.box) && hole.pixels >= 4)
                ++rings;
        QCOMPARE(rings > 0, ring);
    }

    void icon_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("mono");
        QTest::newRow("32 mono") << ":/icon/icon_32_mono.gif" << QSize(32, 32) << true;
        QTest::newRow("32") << ":/icon/icon_32.gif" << QSize(32, 32) << false;
        QTest::newRow("16") << ":/icon/icon_16.gif" << QSize(16, 16) << false;
    }

    void icon()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(bool, mono);

        QByteArray format;
        const QImage image = load(path, &format);
        QCOMPARE(format, QByteArray("gif"));
        QCOMPARE(image.size(), size);
        QVERIFY(!image.hasAlphaChannel());
        const QSet<QRgb> colours = coloursOf(image);
        if (mono) {
            QCOMPARE(colours, (QSet<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
        } else {
            QVERIFY(colours.size() > 2);
            QVERIFY(colours.size() <= 16);
        }
    }
};

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
