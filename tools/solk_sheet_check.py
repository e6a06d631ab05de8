#!/usr/bin/env python3
"""Checks the SOLK evaluation sheets against a computation of their own.

Makes random persons (none of them in the test fixtures), writes them as a
data file with talo-cli, takes each person's scores from `talo-cli scores`
and works out from the written rules what the individual sheets and the
overall sheet must say: score texts, judgements, measured values, the
comment paragraphs with their improvement points, means and deviations,
band counts, the labour estimate and the answer tally. The texts are then
looked for, in order, in `talo-cli report ... --text`.

usage: solk_sheet_check.py PROGRAM_DIR [--seed N] [--persons N]
"""
import csv
import io
import os
import random
import re
import struct
import subprocess
import sys
import tempfile
from decimal import Decimal, ROUND_HALF_UP

CRLF = "\r\n"


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def fixed(x, decimals):
    """Half away from zero on the exact binary value; no minus on a zero."""
    q = Decimal(1).scaleb(-decimals)
    text = str(Decimal(x).quantize(q, rounding=ROUND_HALF_UP))
    if text.startswith("-") and set(text[1:]) <= set("0."):
        text = text[1:]
    return text


def percent(count, total):
    tenths = (Decimal(count) * 1000 / Decimal(total)).quantize(Decimal(1), rounding=ROUND_HALF_UP)
    return f"{int(tenths) // 10}.{int(tenths) % 10}"


def band(v):
    return 1 if v < 35 else 2 if v < 45 else 3 if v < 55 else 4 if v < 65 else 5


WORDS = ["不良", "やや不良", "普通", "やや良好", "良好"]
PHRASE = ["平均より劣ります。", "平均よりやや劣ります。", "平均です。", "平均よりやや優れています。", "平均より優れています。"]
PHRASE2 = ["（まだ平均と比べ劣ります）。", "（まだ平均と比べやや劣ります）。", "（平均なみになります）。",
           "（平均よりやや優れたものになります）。", "（平均より優れたものになります）。"]
UNITS = ["kg", "kg", "回", "cm", "秒", "ms", "ml/min/kg"]
SECTIONS = [("２．総合体力についてのコメント", 3, "総合"), ("３．筋骨格系体力についてのコメント", 1, "筋骨格系"),
            ("４．持久力系体力についてのコメント", 2, "持久力系")]


def read_cp932(path):
    with open(path, "rb") as f:
        return f.read().decode("cp932")


def load_function(path):
    nums = [float(x) for x in re.split(r"[,\r\n]+", read_cp932(path)) if x.strip()]
    via = {(a, s): nums[(s - 1) * 3 + a - 1] for s in (1, 2, 3) for a in (1, 2)}
    eff = {}
    for f in range(1, 24):
        for s in (1, 2, 3):
            for c in (1, 2, 3):
                eff[f, s, c] = nums[9 + (f - 1) * 9 + (s - 1) * 3 + c - 1]
    return via, eff


def load_comments(path):
    lines = read_cp932(path).replace("\r\n", "\n").split("\n")
    i = lines.index("<start>") + 1
    facts = {}
    for f in range(1, 24):
        i += 1
        head = next(csv.reader([lines[i]], skipinitialspace=True)); i += 1
        cats, ref, group = int(head[2]), int(head[3]), int(head[4])
        labels = next(csv.reader([lines[i]], skipinitialspace=True)); i += 1
        advice = {}
        for s in (1, 2, 3):
            for c in range(1, cats + 1):
                advice[c, s] = lines[i]; i += 1
        facts[f] = dict(name=head[1], cats=cats, ref=ref, group=group, labels=labels[:cats], advice=advice)
    name_len = max(len(v["name"]) for v in facts.values())
    label_len = max(len(l) for v in facts.values() for l in v["labels"])
    for v in facts.values():
        v["name"] += "　" * (name_len - len(v["name"]))
        v["labels"] = [l + "　" * (label_len - len(l)) for l in v["labels"]]
    return facts, name_len, label_len


def random_person(rng, r):
    cells = [""] * 49
    cells[1] = f"検証{r}"
    cells[2] = f"V{r:04d}"
    cells[3] = rng.choice(["1", "2", "3", "13", "", "4"])
    cells[5] = rng.choice(["1", "2", "1", "2", "", "3"])
    cells[6] = str(rng.choice([rng.randint(18, 70), rng.randint(18, 70), rng.randint(10, 100), 8, 105, ""]))
    for item, hi in [(4, 2), (9, 3), (10, 2)] + [(k, 3) for k in range(11, 16)] + [(k, 3) for k in range(20, 28)] + [(28, 2), (46, 2)]:
        cells[item] = rng.choice([str(rng.randint(1, hi))] * 8 + ["", "4"])
    cells[7] = str(rng.randint(150, 190)); cells[8] = str(rng.randint(45, 95))
    cells[16] = str(rng.choice([7, 8, 9, 11])); cells[17] = str(rng.choice([20, 45, 100]))
    cells[18] = str(rng.choice([0, 3, 6])); cells[19] = str(rng.choice([4, 6, 8]))

    def maybe(v):
        return "" if rng.random() < 0.12 else str(v)
    for k in (29, 30, 31, 32):
        cells[k] = maybe(rng.randint(20, 55))
    cells[33] = maybe(rng.randint(60, 180)); cells[34] = maybe(rng.randint(60, 180))
    cells[35] = maybe(rng.randint(5, 35))
    cells[36] = maybe(rng.randint(-5, 25)); cells[37] = maybe(rng.randint(-5, 25))
    cells[38] = maybe(rng.choice([0.4, 5, 30, 90, 150])); cells[39] = maybe(rng.randint(1, 120))
    for k in range(40, 45):
        cells[k] = maybe(rng.randint(280, 500))
    cells[45] = maybe(round(rng.uniform(20, 55), 1))
    return cells


def run(args):
    return subprocess.run(args, check=True, capture_output=True).stdout.decode("utf-8")


def subsequence(expected, lines, what):
    """The expected lines, in order; a sentence that a page break cut in two
    (the export ends the line at the page's end) matches its two halves."""
    i = 0
    for e in expected:
        while i < len(lines) and lines[i] != e and not (i + 1 < len(lines) and lines[i] + lines[i + 1] == e):
            i += 1
        if i == len(lines):
            raise SystemExit(f"{what}: not found in order: {e!r}")
        i += 2 if lines[i] != e else 1


def person_values(row):
    def opt(name):
        return float(row[name]) if row[name] != "" else None
    def value(name):  # single precision as read, printed in its shortest form
        return f32(float(row[name])) if row[name] != "" else None
    p = dict(value=[value(f"MeasureValue{m}") for m in range(1, 8)], score=[opt(f"MeasureScore{m}") for m in range(1, 8)],
             kind=[None] + [opt(f"KindScore{s}") for s in (1, 2, 3)],
             improved=[None] + [opt(f"ImprovedScore{s}") for s in (1, 2, 3)],
             cat=[None] + [int(row[f"FactorCat{f}"]) if row[f"FactorCat{f}"] else None for f in range(1, 24)])
    return p


def effects(p, facts, eff):
    neg = {(g, s): 0.0 for g in (1, 2, 3) for s in (1, 2, 3)}
    count = {(g, s): 0 for g in (1, 2, 3) for s in (1, 2, 3)}
    points = {(s, g): [] for g in (1, 2, 3) for s in (1, 2, 3)}
    for s in (1, 2, 3):
        for f in range(1, 24):
            c = p["cat"][f]
            if c is None:
                continue
            g, e = facts[f]["group"], eff[f, s, c]
            count[g, s] += 1
            if e < 0:
                neg[g, s] += e
                points[s, g].append((f, c, e))
    for lst in points.values():
        exchange_sort(lst)
    return neg, count, points


def exchange_sort(lst):
    for k in range(len(lst) - 1):
        for l in range(k + 1, len(lst)):
            if lst[k][2] > lst[l][2]:
                lst[k], lst[l] = lst[l], lst[k]


def individual_expected(r, cells, p, facts, via, eff):
    out = [f"No. {r}", f"名前： {cells[1]}"]
    sex = cells[5]
    out.append("性別： 男性" if sex == "1" else "性別： 女性" if sex == "2" else "性別： 不明")
    out.append(f"ID： {cells[2]}")
    for s in (3, 1, 2):
        for v in (p["kind"][s], p["improved"][s]):
            out += ["-", "-"] if v is None else [fixed(f32(v), 1), WORDS[band(f32(v)) - 1]]
    for m in range(7):
        v = p["score"][m]
        out += ["-", "-"] if v is None else [fixed(f32(v), 1), WORDS[band(f32(v)) - 1]]
        if p["value"][m] is not None:
            out.append(fixed(p["value"][m], 0) + UNITS[m])
    neg, _, points = effects(p, facts, eff)
    text = []
    for heading, s, word in SECTIONS:
        text.append(heading)
        c, i = p["kind"][s], p["improved"][s]
        if c is not None:
            text.append(f"○現在のあなたの{word}体力スコアは {fixed(c, 1)}点で、同性同年代の{PHRASE[band(c) - 1]}")
        if i is not None:
            text.append("○健康と仕事の問題をすべて解決しかつ運動をするよう改善すると次のような効果があります。")
            gain = f"{fixed(i - c, 1)}点改善し、" if c is not None and c < i else ""
            text.append(f"・体力スコアは{gain}{fixed(i, 1)}点になります{PHRASE2[band(i) - 1]}")
        h = f32(neg[1, s] - via[1, s] * neg[2, s] - via[2, s] * neg[3, s])
        if h < -0.01:
            text.append(f"○健康の問題を完全に解決すれば、体力スコアは{fixed(-h, 2)}点改善する可能性があります。")
            text += [f"・{facts[f]['advice'][c2, s]}(改善スコア {fixed(-e, 2)}点)" for f, c2, e in points[s, 1][:10]]
        if neg[2, s] < -0.01:
            text.append(f"○仕事の問題を完全に解決すれば、体力スコアは{fixed(-neg[2, s], 2)}点改善する可能性があります。")
            if points[s, 2]:
                text.append("　仕事の改善のポイントは以下の通りです。")
                text += [f"・{facts[f]['advice'][c2, s]}(改善スコア {fixed(-e, 2)}点)" for f, c2, e in points[s, 2][:10]]
        if p["cat"][23] == 2 and eff[23, s, 1] > 0:
            text.append(f"○週１回以上の運動をすれば、体力スコアは{fixed(eff[23, s, 1], 2)}点改善する可能性があります。")
    return out + text


class Stat:
    def __init__(self):
        self.v = []

    def mean(self):
        return sum(self.v) / len(self.v)

    def sd(self):
        n, m = len(self.v), self.mean()
        return max(0.0, sum(x * x for x in self.v) - n * m * m) / (n - 1)

    def text(self):
        t = fixed(f32(self.mean()), 1)
        if len(self.v) >= 2:
            t += "±" + fixed(f32(self.sd() ** 0.5), 1)
        return t


def overall_expected(persons, codes, facts, name_len, label_len, via, eff):
    chosen = []
    for cells, p in persons:
        d = cells[3].strip()
        if not codes or (d and f",{d.lower()}," in f",{codes.lower()},"):
            chosen.append((cells, p))
    n = len(chosen)
    out = ["対象部署コード：" + codes if codes else "対象部署コード： （全部署）",
           f"対象人数（人）： {n}" if n else "対象人数（人）： （当該データなし）"]
    kind = {s: Stat() for s in (1, 2, 3)}
    imp = {s: Stat() for s in (1, 2, 3)}
    val = [Stat() for _ in range(7)]
    sco = [Stat() for _ in range(7)]
    answers = {(f, c): 0 for f in range(1, 24) for c in (1, 2, 3)}
    group = {(g, s): Stat() for g in (1, 2, 3) for s in (1, 2, 3)}
    for cells, p in chosen:
        for s in (1, 2, 3):
            if p["kind"][s] is not None:
                kind[s].v.append(p["kind"][s])
            if p["improved"][s] is not None:
                imp[s].v.append(p["improved"][s])
        for m in range(7):
            if p["value"][m] is not None:
                val[m].v.append(p["value"][m])
            if p["score"][m] is not None:
                sco[m].v.append(p["score"][m])
        for f in range(1, 24):
            if p["cat"][f] is not None:
                answers[f, p["cat"][f]] += 1
        neg, count, _ = effects(p, facts, eff)
        for s in (1, 2, 3):
            if count[1, s] > 0:
                group[1, s].v.append(neg[1, s])
            if count[2, s] > 0:
                group[2, s].v.append(neg[2, s])
            group[3, s].v.append(neg[3, s])

    def row(stat):
        if not stat.v:
            return ["-", "-"]
        return [stat.text(), WORDS[band(f32(stat.mean())) - 1]]
    for s in (3, 1, 2):
        out += row(kind[s]) + row(imp[s])
    for m in range(7):
        out += [val[m].text() + UNITS[m]] if val[m].v else ["-"]
        out += row(sco[m])

    def bands(stat):
        b = [0] * 6
        for v in stat.v:
            b[band(v)] += 1
        return b
    text = []
    for k, (heading, s, _) in enumerate(SECTIONS):
        text.append(heading)
        if k == 0:
            text.append("１）総合体力の現状と改善効果の予想")
        c = kind[s].mean() if kind[s].v else None
        i = imp[s].mean() if imp[s].v else None
        if c is not None:
            text.append(f"○現在の貴社・貴部署の平均体力スコアは {fixed(c, 1)}点で、{PHRASE[band(c) - 1]}")
        if i is not None:
            text.append("○健康と仕事の問題をすべて解決しかつ運動をするよう改善すると次のような効果があります。")
            gain = f"{fixed(i - c, 1)}点改善し、平均" if c is not None and c < i else ""
            text.append(f"・平均体力スコアは{gain}{fixed(i, 1)}点になります{PHRASE2[band(i) - 1]}")
            if c is not None and c > 20 and i > c:
                py = f32(n * (i - c) / (c - 20))
                if py >= 0.1:
                    y = f32(py * 1000 * 8 * 20 * 12 / 10000)
                    text.append(f"・貴社・貴部署の仕事内容が体力に依存するものであれば、この改善は{fixed(py, 1)}人年の人手増（時給¥1,000として¥{fixed(y, 1)}万円の経費削減）に相当します。デスクワークや機器監視作業が中心の仕事内容だとこの推定は当てはまりません。")
                    text.append(f"　　　改善による体力スコア改善の累積値（累積改善スコア）＝{fixed(n * (i - c), 1)}点")
                    text.append(f"　　　累積改善スコア１点がもたらす人手増＝{fixed(20 * 12 / (c - 20), 1)}人日")
                    text.append(f"　　　累積改善スコア１点がもたらす経費削減効果＝¥{fixed(1000 * 8 * 20 * 12 / (c - 20) / 10000, 1)}万円")
            a, b = bands(kind[s]), bands(imp[s])
            ta, tb = sum(a), sum(b)
            if ta > 0 and tb > 0 and tb >= ta:
                fewer, more = (a[1] + a[2]) - (b[1] + b[2]), (b[4] + b[5]) - (a[4] + a[5])
                if fewer > 0 and more > 0:
                    text.append(f"・体力が不良あるいはやや不良と判定される人は{fewer}人減り、良好あるいはやや良好と判定される人は{more}人増えます。")
                elif fewer > 0:
                    text.append(f"・体力が不良あるいはやや不良と判定される人は{fewer}人減ります。")
                elif more > 0:
                    text.append(f"・体力が良好あるいはやや良好と判定される人は{more}人増えます。")

            def cells_of(label, counts, total):
                return label + "".join("    -(  -  )" if total == 0 else f"{x:>6}({percent(x, total):>5})" for x in counts[1:] + [total])
            text += [cells_of("現状 の 体力", a, ta), cells_of("改善後の体力", b, tb)]
        if k == 0:
            text.append("２）総合体力の改善策について")
        gm = {g: group[g, s].mean() if group[g, s].v else 0.0 for g in (1, 2, 3)}
        points = {g: [] for g in (1, 2, 3)}
        for f in range(1, 24):
            fa = facts[f]
            e = {c: eff[f, s, c] for c in (1, 2, 3)}
            cnt = {c: answers[f, c] for c in (1, 2, 3)}
            lst = points[fa["group"]]
            if fa["cats"] == 3 and fa["ref"] == 1 and e[2] < 0 and e[3] < 0:
                if cnt[2] + cnt[3] >= 1:
                    lst.append((f, 2, e[2] * cnt[2] + e[3] * cnt[3]))
            elif fa["cats"] == 3 and fa["ref"] == 3 and e[1] < 0 and e[2] < 0:
                if cnt[1] + cnt[2] >= 1:
                    lst.append((f, 2, e[1] * cnt[1] + e[2] * cnt[2]))
            else:
                lst += [(f, c, e[c] * cnt[c]) for c in range(1, fa["cats"] + 1) if c != fa["ref"] and cnt[c] > 0 and e[c] < 0]
        for lst in points.values():
            exchange_sort(lst)
        h = f32(gm[1] - via[1, s] * gm[2] - via[2, s] * gm[3])
        if h < -0.01:
            text.append(f"○健康の問題を完全に解決すれば、体力スコアは平均{fixed(-h, 2)}点（累積で{fixed(-h * n, 1)}点）改善する可能性があります。")
            text += [f"・{facts[f]['advice'][c2, s]}(累積改善スコア {fixed(-e2, 1)}点)" for f, c2, e2 in points[1][:10]]
        if gm[2] < -0.01:
            text.append(f"○仕事の問題を完全に解決すれば、体力スコアは平均{fixed(-gm[2], 2)}点（累積で{fixed(-gm[2] * n, 1)}点）改善する可能性があります。")
            if points[2]:
                text.append("　仕事の改善のポイントは以下の通りです。")
                text += [f"・{facts[f]['advice'][c2, s]}(累積改善スコア {fixed(-e2, 1)}点)" for f, c2, e2 in points[2][:10]]
        x, e = n - answers[23, 1], eff[23, s, 1]
        if e > 0 and x * e > 0.01:
            text.append(f"○運動をしていない{x}人の職員が週１回以上の運動をすれば、体力スコアは平均{fixed(e * x / n, 2)}点（累積で{fixed(e * x, 1)}点）改善する可能性があります。")
    # The answer tally.
    for g in (1, 2, 3):
        for f in range(1, 24):
            fa = facts[f]
            if fa["group"] != g:
                continue
            for c in range(1, fa["cats"] + 1):
                label = (fa["name"] + "　" if c == 1 else "　" * (name_len + 1)) + f"{c})" + fa["labels"][c - 1]
                cnt = answers[f, c]
                line = label + (f"{cnt:>6}({percent(cnt, n):>5})" if n else "    -(  -  )")
                for s in (1, 2, 3):
                    line += f"{fixed(eff[f, s, c], 1):>8}{fixed(eff[f, s, c] * cnt, 1):>12}"
                text.append(line)
            none = n - sum(answers[f, c] for c in range(1, fa["cats"] + 1))
            label = "　" * (name_len + 1) + "　" + "無回答" + "　" * max(0, label_len - 3)
            text.append(label + (f"{none:>6}({percent(none, n):>5})" if n else "    -(  -  )"))
    return out + text


def main():
    args = sys.argv[1:]
    if not args:
        raise SystemExit(__doc__)
    home = args[0]
    seed = int(args[args.index("--seed") + 1]) if "--seed" in args else 2027
    count = int(args[args.index("--persons") + 1]) if "--persons" in args else 60
    cli = os.path.join(home, "talo-cli")
    rng = random.Random(seed)
    facts, name_len, label_len = load_comments(os.path.join(home, "SolkCmtLst.csv"))
    via, eff = load_function(os.path.join(home, "SolkPara.csv"))
    with tempfile.TemporaryDirectory() as tmp:
        sample_csv = os.path.join(tmp, "heading.csv")
        run([cli, "--home", home, "convert", os.path.join(home, "samples", "solk_sample.crd"), sample_csv])
        heading = read_cp932(sample_csv).split("\r\n")[0]
        rows = [random_person(rng, r) for r in range(1, count + 1)]
        buf = io.StringIO()
        w = csv.writer(buf, lineterminator="\r\n")
        for r, cells in enumerate(rows, 1):
            w.writerow([str(r)] + cells[1:49])
        data_csv = os.path.join(tmp, "persons.csv")
        with open(data_csv, "wb") as f:
            f.write((heading + "\r\n" + buf.getvalue()).encode("cp932"))
        data = os.path.join(tmp, "persons.crd")
        run([cli, "--home", home, "convert", "--ifp", os.path.join(home, "solk.ifp"), data_csv, data])
        scores = list(csv.DictReader(io.StringIO(run([cli, "--home", home, "scores", data]))))
        persons = [(cells, person_values(row)) for cells, row in zip(rows, scores)]

        pages = run([cli, "--home", home, "report", "solk-individual", data, "--detailed", "--text"]).split("\f\n")
        sheets = [[l for l in page.split("\n") if l.strip()] for page in pages]
        # A long sheet runs on over a page of its own: the pages between two
        # "No." lines belong to one person.
        per_person, current = [], None
        for lines in sheets:
            if any(l.startswith("No. ") for l in lines):
                current = []
                per_person.append(current)
            current += lines
        if len(per_person) != count:
            raise SystemExit(f"individual sheets: {len(per_person)} persons, expected {count}")
        for r, ((cells, p), lines) in enumerate(zip(persons, per_person), 1):
            subsequence(individual_expected(r, cells, p, facts, via, eff), lines, f"individual sheet {r}")

        for codes in ("", "1,3", "13", "9"):
            opts = ["--depts", codes] if codes else []
            text = run([cli, "--home", home, "report", "solk-overall", data, "--detailed", "--text"] + opts)
            lines = [l for l in text.split("\n") if l.strip()]
            subsequence(overall_expected(persons, codes, facts, name_len, label_len, via, eff), lines,
                        f"overall sheet [{codes}]")
    print(f"solk sheets: {count} persons (seed {seed}) and 4 department selections agree")


if __name__ == "__main__":
    main()
