#!/usr/bin/env python3
"""Independent check of the OWAS evaluation report.

Writes KEMBO files with random observations as CSV, runs
`talo-cli report kembo FILE --text` on them and compares the listed time
points, the cross table and every chart row (count, share and judgement)
with a computation written from the report's rules alone.

usage: owas_check.py TALO_CLI HOME_DIR [--files N] [--seed S]
HOME_DIR holds kembo.ifp and KemboACTbl1.csv. Exit status 0 when every
file matches, 1 otherwise (the differences on standard error).
"""
import random
import subprocess
import sys
from fractions import Fraction

BODY = [("back", 4), ("arms", 3), ("legs", 7), ("load", 3)]

BANDS = {  # chart row -> (code row, judgement limits in %, texts)
    1: (1, [], ["1"]),
    2: (2, [25, 35, 75, 85], ["1", "1・2", "2", "2・3", "3"]),
    3: (3, [15, 25, 45, 55], ["1", "1・2", "2", "2・3", "3"]),
    4: (4, [10, 25, 35, 65, 75], ["1・2", "2", "2・3", "3", "3・4", "4"]),
    5: (6, [], ["1"]),
    6: (7, [25, 35, 75, 85], ["1", "1・2", "2", "2・3", "3"]),
    7: (8, [15, 25, 65, 75], ["1", "1・2", "2", "2・3", "3"]),
    8: (10, [85, 95], ["1", "1・2", "2"]),
    9: (11, [75, 85], ["1", "1・2", "2"]),
    10: (12, [25, 35, 75, 85], ["1", "1・2", "2", "2・3", "3"]),
    11: (13, [10, 25, 35, 65, 75], ["1・2", "2", "2・3", "3", "3・4", "4"]),
    12: (14, [10, 25, 35, 65, 75], ["1・2", "2", "2・3", "3", "3・4", "4"]),
    13: (15, [15, 25, 45, 55], ["1", "1・2", "2", "2・3", "3"]),
    14: (16, [75, 85], ["1", "1・2", "2"]),
}
LABELS = ["背部　1.まっすぐ", "　　　2.前屈か後屈", "　　　3.ひねりか側屈", "　　　4.ひねりと側屈",
          "上肢　1.両腕とも肩下", "　　　2.片腕が肩上", "　　　3.両腕とも肩上", "下肢　1.椅子座",
          "　　　2.両足曲げずに立つ", "　　　3.片足曲げずに立つ", "　　　4.両膝曲げて立つ",
          "　　　5.片膝曲げて立つ", "　　　6.膝立ち", "　　　7.歩行か移動"]


def read_table(home):
    with open(home + "/KemboACTbl1.csv", encoding="cp932") as f:
        values = [int(v) for v in f.read().replace("\n", ",").split(",") if v.strip()]
    return values[:252]


def code_of(text, top):
    """The code a cell stands for by its numeric value, or None."""
    try:
        v = float(text)
    except ValueError:
        return None
    return int(v) if v == int(v) and 1 <= v <= top else None


def judge(table, cells):
    codes = [code_of(c, top) for c, (_, top) in zip(cells, BODY)]
    if None in codes:
        return ""
    b, a, l, w = codes
    ac = table[(b - 1) * 63 + (a - 1) * 21 + (l - 1) * 3 + (w - 1)]
    return str(ac) if 1 <= ac <= 4 else ""


def part_row(text, top, first):
    t = text.strip(" ")
    return first + int(t) - 1 if len(t) == 1 and "1" <= t <= str(top) else first + top


def pct5(c, t):
    tenths = (2 * c * 1000 + t) // (2 * t)
    return ("%d.%d" % (tenths // 10, tenths % 10)).rjust(5)


def count4(x):
    return str(x).rjust(4)


def expected(records, labels, table):
    n = len(labels)
    cols = (n if n else 1) + 1
    ac_by = [[0] * 6 for _ in range(cols + 1)]
    part_by = [[0] * 22 for _ in range(cols + 1)]
    listed = []
    for time, back, arms, legs, load, work, comment in records:
        g = 1
        if n:
            w = work.replace(" ", "")
            if w.isdigit():
                w = str(int(w))
            g = int(w) if w.isdigit() and 1 <= int(w) <= n else n + 1
        ac = judge(table, [back, arms, legs, load])
        ac_by[g][int(ac) if ac else 5] += 1
        if ac in ("3", "4"):
            listed.append(time.rjust(10) + " " * 6 + back.strip(" ") + arms.strip(" ") + legs.strip(" ") +
                          load.strip(" ") + "(" + ac + ")" + " " * 7 + work.strip(" ")[:12].ljust(12) +
                          comment.strip(" "))
        for text, top, first in ((back, 4, 1), (arms, 3, 6), (legs, 7, 10), (load, 3, 18)):
            part_by[g][part_row(text, top, first)] += 1

    def cell(c, t):
        return count4(c) + ("(  -  )" if t == 0 else "(" + pct5(c, t) + ")")

    rows = ["\t".join(["作業コード" if n else "AC判定", "AC1", "AC2", "AC3", "AC4", "欠損", "計"])]
    sums, grand = [0] * 6, 0
    for g in range(1, cols + 1):
        total = sum(ac_by[g][1:6])
        grand += total
        for k in range(1, 6):
            sums[k] += ac_by[g][k]
        if n:
            head = (str(g).rjust(2) + ". " + labels[g - 1]) if g <= n else "    欠損"
            rows.append("\t".join([head] + [cell(ac_by[g][k], total) for k in range(1, 6)] +
                                  [count4(total) + ("(  -  )" if total == 0 else "(100.0)")]))
    rows.append("\t".join(["    計" if n else "度数(%)"] + [cell(sums[k], grand) for k in range(1, 6)] +
                          [count4(grand) + ("(  -  )" if grand == 0 else "(100.0)")]))

    charts = []
    for group in range(n + 1 if n else 1):
        if n and group == 0:
            counts = [sum(part_by[g][r] for g in range(1, n + 1)) for r in range(22)]
        else:
            counts = part_by[group if n else 1]
        title = None if not n else ("　＜全体＞" if group == 0 else "　＜" + labels[group - 1] + "＞")
        chart = []
        for j in range(1, 15):
            code_row, limits, texts = BANDS[j]
            first, last = (1, 4) if code_row <= 4 else (6, 8) if code_row <= 8 else (10, 16)
            d = sum(counts[first:last + 1])
            x = counts[code_row]
            if d == 0:
                chart.append((count4(x) + " (  -  )", None))
                continue
            share = Fraction(x * 100, d)
            i = 0
            while i < len(limits) and share >= limits[i]:
                i += 1
            chart.append((count4(x) + " (" + pct5(x, d) + ")", texts[i]))
        charts.append((title, chart))
    return listed, len(listed), rows, charts


def parse(text):
    lines = text.split("\n")
    rule = "－" * 27
    first = lines.index(rule)
    listed = []
    i = first + 1
    while not lines[i].startswith("AC3とAC4の時点数：") and lines[i] != rule:
        if lines[i] != "\f":  # the list ran on to the next page
            listed.append(lines[i])
        i += 1
    count_line = next(line for line in lines if line.startswith("AC3とAC4の時点数："))
    rows = [line for line in lines if "\t" in line]
    charts = []
    judgements = {t for b in BANDS.values() for t in b[2]}
    title = None
    i = lines.index("【姿勢コード別の集計結果表示】")
    while i < len(lines):
        if lines[i].startswith("　＜"):
            title = lines[i]
            i += 1
        elif lines[i] == LABELS[0]:
            chart = []
            for j in range(14):
                if lines[i] != LABELS[j]:
                    raise ValueError("chart row %d: %r" % (j + 1, lines[i]))
                count = lines[i + 11]
                judged = lines[i + 12] if i + 12 < len(lines) and lines[i + 12] in judgements else None
                chart.append((count, judged))
                i += 12 + (1 if judged is not None else 0)
            charts.append((title, chart))
            title = None
        else:
            i += 1
    return listed, int(count_line.split("：")[1]), rows, charts


def random_records(rng, n):
    def part(top):
        return rng.choice([str(rng.randint(1, top))] * 12 + ["-", "", "0", str(top + 1), "2.0", " 1 ", "1.5"])

    def work():
        if n == 0:
            return rng.choice(["", "1", "-"])
        return rng.choice([str(rng.randint(1, n))] * 10 + ["", "-", str(n + 1), "0" + str(rng.randint(1, n))])

    records = []
    for k in range(rng.randint(0, 400)):
        t = "%02d:%02d:%02d" % (k // 120, (k // 2) % 60, (k % 2) * 30)
        records.append((t, part(4), part(3), part(7), part(3), work(),
                        rng.choice(["", "運搬中", "しゃがんで部品を拾う", "x" * 20])))
    return records


def write_csv(path, records):
    names = ["時刻", "背部", "上肢", "下肢", "重さ", "AC", "作業", "コメント"]
    out = ["No.," + ",".join("%d)%s" % (i + 1, nm) for i, nm in enumerate(names))]
    for r, (time, back, arms, legs, load, work, comment) in enumerate(records, 1):
        fields = [str(r), time, back, arms, legs, load, "", work, comment]
        out.append(",".join('"%s"' % f if f != f.strip(" ") else f for f in fields))
    with open(path, "w", encoding="cp932", newline="") as f:
        f.write("\r\n".join(out) + "\r\n")


def write_ifp(path, labels):
    base = open(path.rsplit("/", 1)[0] + "/kembo.ifp", encoding="cp932", newline="").read().split("\r\n")
    lines = []
    for line in base:
        if line.startswith("7,"):
            head = line.split(",")[:7]
            line = ",".join(head + [str(len(labels))] + ['"%s"' % lb for lb in labels])
        lines.append(line)
    with open(path, "w", encoding="cp932", newline="") as f:
        f.write("\r\n".join(lines))


def main():
    cli, home = sys.argv[1], sys.argv[2]
    files = int(sys.argv[sys.argv.index("--files") + 1]) if "--files" in sys.argv else 12
    seed = int(sys.argv[sys.argv.index("--seed") + 1]) if "--seed" in sys.argv else 1
    rng = random.Random(seed)
    table = read_table(home)
    work_labels = ["準備", "運搬", "組立", "検査", "清掃・片付け", "その他", "段取り替え"]
    failures = 0
    for f in range(files):
        n = rng.choice([0, 1, 3, 6, 7])
        labels = work_labels[:n]
        records = random_records(rng, n)
        csv = "%s/check%d.csv" % (home, f)
        ifp = "%s/check%d.ifp" % (home, f)
        write_csv(csv, records)
        write_ifp(ifp, labels)
        run = subprocess.run([cli, "--home", home, "report", "kembo", csv, "--ifp", ifp, "--text"],
                             capture_output=True)
        if run.returncode != 0:
            print("file %d: exit %d %s" % (f, run.returncode, run.stderr.decode()), file=sys.stderr)
            failures += 1
            continue
        got = parse(run.stdout.decode("utf-8"))
        want = expected(records, labels, table)
        for name, g, w in zip(("listed", "count", "cross table", "charts"), got, want):
            if g != w:
                print("file %d (%d records, %d work codes): %s differ\n got: %r\nwant: %r" %
                      (f, len(records), n, name, g, w), file=sys.stderr)
                failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
