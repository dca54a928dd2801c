#pragma once
// The pages of a PDF file that the printing tests wrote: how many, and the text on each.
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cmath>
#include <set>
#include <vector>

// Counts the page objects ("/Type /Page", not "/Pages"); -1 when the file cannot be read.
inline int pdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QString text = QString::fromLatin1(file.readAll());
    return static_cast<int>(text.count(QRegularExpression("/Type\\s*/Page(?!s)")));
}

namespace pdftext {

using Objects = QHash<int, QByteArray>;

inline Objects objects(const QByteArray& file)
{
    Objects found;
    static const QRegularExpression start("(?:^|\\n)(\\d+) 0 obj\\b");
    auto it = start.globalMatch(QString::fromLatin1(file));
    while (it.hasNext()) {
        const auto match = it.next();
        const qsizetype from = match.capturedEnd();
        const qsizetype to = file.indexOf("endobj", from);
        found.insert(match.captured(1).toInt(), file.mid(from, to < 0 ? -1 : to - from));
    }
    return found;
}

// The number of the object that key refers to ("/Contents 8 0 R"); -1 when there is none.
inline int reference(const QByteArray& body, const char* key)
{
    const QRegularExpression pattern(QString("%1\\s+(\\d+)\\s+0\\s+R").arg(key));
    const auto match = pattern.match(QString::fromLatin1(body));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The number after key, or in the object it refers to ("/Length 9 0 R"); -1 when there is none.
inline int number(const Objects& objects, const QByteArray& body, const char* key)
{
    if (const int id = reference(body, key); id >= 0) {
        return objects.value(id).trimmed().toInt();
    }
    const QRegularExpression pattern(QString("%1\\s+(\\d+)").arg(key));
    const auto match = pattern.match(QString::fromLatin1(body));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The object's stream, inflated when it is compressed.
inline QByteArray stream(const Objects& objects, int id)
{
    const QByteArray body = objects.value(id);
    const qsizetype from = body.indexOf("stream\n");
    const int length = number(objects, body, "/Length");
    if (from < 0 || length < 0) {
        return {};
    }
    const QByteArray data = body.mid(from + 7, length);
    if (!body.contains("/FlateDecode")) {
        return data;
    }
    // qUncompress wants the zlib data behind the expected size, big-endian; it grows its
    // buffer when the size is too small.
    const quint32 hint = static_cast<quint32>(data.size()) * 16 + 1024;
    QByteArray sized(4, '\0');
    for (int i = 0; i < 4; ++i) {
        sized[i] = static_cast<char>(hint >> (24 - 8 * i));
    }
    return qUncompress(sized + data);
}

inline QString utf16(const QString& hex)
{
    QString text;
    for (qsizetype i = 0; i + 4 <= hex.size(); i += 4) {
        text += QChar(static_cast<char16_t>(hex.mid(i, 4).toUInt(nullptr, 16)));
    }
    return text;
}

// Glyph codes to text, from a ToUnicode map's bfchar and bfrange entries.
inline QHash<uint, QString> toUnicode(const QByteArray& cmap)
{
    QHash<uint, QString> map;
    const QString text = QString::fromLatin1(cmap);
    static const QRegularExpression single("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>(?!\\s*[<\\[])");
    static const QRegularExpression range(
        "<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(<[0-9A-Fa-f]+>|\\[[^\\]]*\\])");
    static const QRegularExpression hex("<([0-9A-Fa-f]+)>");
    for (const auto& section : {QStringLiteral("bfchar"), QStringLiteral("bfrange")}) {
        for (qsizetype at = text.indexOf("begin" + section); at >= 0;
             at = text.indexOf("begin" + section, at + 1)) {
            const qsizetype end = text.indexOf("end" + section, at);
            const QString entries = text.mid(at, end - at);
            if (section == "bfchar") {
                auto it = single.globalMatch(entries);
                while (it.hasNext()) {
                    const auto m = it.next();
                    map.insert(m.captured(1).toUInt(nullptr, 16), utf16(m.captured(2)));
                }
                continue;
            }
            auto it = range.globalMatch(entries);
            while (it.hasNext()) {
                const auto m = it.next();
                const uint first = m.captured(1).toUInt(nullptr, 16);
                const uint last = m.captured(2).toUInt(nullptr, 16);
                const QString target = m.captured(3);
                if (target.startsWith('[')) {
                    auto each = hex.globalMatch(target);
                    for (uint code = first; code <= last && each.hasNext(); ++code) {
                        map.insert(code, utf16(each.next().captured(1)));
                    }
                } else {
                    const QString base = utf16(target.mid(1, target.size() - 2));
                    for (uint code = first; code <= last && !base.isEmpty(); ++code) {
                        QString shifted = base;
                        shifted.back() = QChar(static_cast<char16_t>(base.back().unicode() +
                                                                     (code - first)));
                        map.insert(code, shifted);
                    }
                }
            }
        }
    }
    return map;
}

}  // namespace pdftext

// A line drawn on a page: its baseline, as the page's text operators place it, and its text.
struct PdfLine {
    double y = 0;
    QString text;
};

// The lines of each page, in page order: the glyphs drawn at one baseline, in the order drawn,
// read back through the fonts' ToUnicode maps. Empty when the file cannot be read.
inline std::vector<std::vector<PdfLine>> pdfPageLines(const QString& path)
{
    using namespace pdftext;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const Objects all = objects(file.readAll());
    std::vector<std::vector<PdfLine>> pages;
    static const QRegularExpression kids("/Type\\s*/Pages\\b[\\s\\S]*?/Kids\\s*\\[([^\\]]*)\\]");
    static const QRegularExpression kid("(\\d+)\\s+0\\s+R");
    static const QRegularExpression fontEntry("/(\\w+)\\s+(\\d+)\\s+0\\s+R");
    static const QRegularExpression token(
        "\\bBT\\b|/(\\w+)\\s+[-\\d.]+\\s+Tf\\b|-?[\\d.]+\\s+(-?[\\d.]+)\\s+Td\\b|"
        "<([0-9A-Fa-f]*)>\\s*Tj\\b");
    for (auto object = all.begin(); object != all.end(); ++object) {
        const auto tree = kids.match(QString::fromLatin1(object.value()));
        if (!tree.hasMatch()) {
            continue;
        }
        auto page = kid.globalMatch(tree.captured(1));
        while (page.hasNext()) {
            const QByteArray body = all.value(page.next().captured(1).toInt());
            // The page's fonts, by resource name.
            QByteArray resources = body;
            if (const int id = reference(body, "/Resources"); all.contains(id)) {
                resources = all.value(id);
            }
            QHash<QString, QHash<uint, QString>> fonts;
            const QString fontDict = QString::fromLatin1(resources)
                                         .section("/Font", 1)
                                         .section(">>", 0, 0);
            auto entry = fontEntry.globalMatch(fontDict);
            while (entry.hasNext()) {
                const auto e = entry.next();
                const QByteArray font = all.value(e.captured(2).toInt());
                fonts.insert(e.captured(1),
                             toUnicode(stream(all, reference(font, "/ToUnicode"))));
            }

            std::vector<PdfLine> lines;
            QHash<uint, QString> glyphs;
            double y = 0;
            double lineY = NAN;
            const QString content =
                QString::fromLatin1(stream(all, reference(body, "/Contents")));
            auto t = token.globalMatch(content);
            while (t.hasNext()) {
                const auto m = t.next();
                if (m.captured(0) == "BT") {
                    y = 0;
                } else if (m.capturedLength(1) > 0) {
                    glyphs = fonts.value(m.captured(1));
                } else if (m.capturedLength(2) > 0) {
                    y += m.captured(2).toDouble();
                } else {
                    if (lines.empty() || std::fabs(y - lineY) > 0.01) {
                        lines.push_back({y, QString()});
                        lineY = y;
                    }
                    const QString hex = m.captured(3);
                    for (qsizetype i = 0; i + 4 <= hex.size(); i += 4) {
                        QString text = glyphs.value(hex.mid(i, 4).toUInt(nullptr, 16));
                        // The writer maps the blank's glyph to a tab.
                        text.replace(u'\t', u' ');
                        lines.back().text += text;
                    }
                }
            }
            pages.push_back(lines);
        }
    }
    return pages;
}

// The text of each page, in page order, as the lines drawn on it (pdfPageLines).
inline std::vector<QStringList> pdfPageTexts(const QString& path)
{
    std::vector<QStringList> pages;
    for (const std::vector<PdfLine>& lines : pdfPageLines(path)) {
        QStringList& texts = pages.emplace_back();
        for (const PdfLine& line : lines) {
            texts.append(line.text);
        }
    }
    return pages;
}

// The sizes in points the file's text is drawn in, each once: each font size set on a page, in
// the units of the page's first transformation, which takes the writer's device units to points.
// Rounded to hundredths.
inline std::set<double> pdfTextSizes(const QString& path)
{
    using namespace pdftext;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const Objects all = objects(file.readAll());
    static const QRegularExpression page("/Type\\s*/Page(?!s)");
    static const QRegularExpression transform("(-?[\\d.]+)\\s+0\\s+0\\s+-?[\\d.]+\\s+"
                                              "-?[\\d.]+\\s+-?[\\d.]+\\s+cm\\b");
    static const QRegularExpression size("/\\w+\\s+([\\d.]+)\\s+Tf\\b");
    std::set<double> sizes;
    for (auto object = all.begin(); object != all.end(); ++object) {
        if (!page.match(QString::fromLatin1(object.value())).hasMatch()) {
            continue;
        }
        const QString content =
            QString::fromLatin1(stream(all, reference(object.value(), "/Contents")));
        const auto scale = transform.match(content);
        const double unit = scale.hasMatch() ? std::fabs(scale.captured(1).toDouble()) : 1;
        auto it = size.globalMatch(content);
        while (it.hasNext()) {
            sizes.insert(std::round(it.next().captured(1).toDouble() * unit * 100) / 100);
        }
    }
    return sizes;
}
