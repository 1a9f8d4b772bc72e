#include "calc/ordo_command.h"

#include "results/text_file.h"

#include <QFile>

namespace {

QString replace_txt_end(const QString &out_txt, const QString &replacement)
{
    const QString txt = QStringLiteral(".txt");
    if (out_txt.endsWith(txt, Qt::CaseSensitive))
        return out_txt.left(out_txt.size() - txt.size()) + replacement;
    return out_txt + replacement;
}

}  // namespace

QString csv_output_path(const QString &out_txt)
{
    return replace_txt_end(out_txt, QStringLiteral(".csv"));
}

QString temp_anchors_path(const QString &out_txt)
{
    return replace_txt_end(out_txt, QStringLiteral("_anchors_tmp.csv"));
}

QStringList build_ordo_cmd(const QString &ordo, const QString &pgn, bool white_advantage,
                           const QString &out_txt, const QString &csv,
                           const QString &anchors_path, const std::optional<Anchor> &single_anchor,
                           bool simulations)
{
    QStringList cmd{ordo};
    if (white_advantage)
        cmd << QStringLiteral("-W");
    if (simulations)
        cmd << QStringLiteral("-s") << QStringLiteral("1000");
    if (single_anchor)
        cmd << QStringLiteral("-A") << single_anchor->name << QStringLiteral("-a")
            << QString::number(single_anchor->elo);
    else if (!anchors_path.isEmpty())
        cmd << QStringLiteral("-m") << anchors_path;
    cmd << QStringLiteral("-p") << pgn << QStringLiteral("-o") << out_txt
        << QStringLiteral("-c") << csv;
    return cmd;
}

QByteArray temp_anchors_text(const QList<Anchor> &anchors)
{
    QByteArray text;
    for (const Anchor &a : anchors) {
        text += '"';
        text += a.name.toUtf8();
        text += "\",";
        text += QByteArray::number(a.elo);
        text += '\n';
    }
    return text;
}

bool write_temp_anchors_file(const QString &path, const QList<Anchor> &anchors, QString *error)
{
    QFile file(path);
    const auto fail = [&file, error] {
        if (error)
            *error = file.errorString();
        return false;
    };
    // No QIODevice::Text: the line ends stay LF on every platform. Unbuffered,
    // so that a short write is asked again and the system says why it stopped.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return fail();
    if (!write_all(file, temp_anchors_text(anchors)))
        return fail();
    file.close();
    if (file.error() != QFileDevice::NoError)
        return fail();
    return true;
}
