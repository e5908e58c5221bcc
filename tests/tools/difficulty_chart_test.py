"""The difficulty table from a few made-up sim reports: first-try wins, attempts up to the first
win, a level never won counted at the attempts played, a seed's parts read in play order."""

import csv
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "difficulty"))
import difficulty_chart  # noqa: E402


def attempts(*pairs):
    return [{"level": level, "result": result} for level, result in pairs]


class DifficultyTable(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.runs = self.dir.name

    def tearDown(self):
        self.dir.cleanup()

    def write(self, name, value):
        with open(os.path.join(self.runs, name), "w", encoding="utf-8") as f:
            json.dump(value, f)

    def report(self, seed, part, *pairs):
        self.write(f"run-{seed}-{part}.json", {"seed": seed, "attempts": attempts(*pairs)})

    def test_rates_attempts_and_levels_never_won(self):
        # Seed 1 wins level 1 at once and level 2 at the second try. Seed 2 never wins level 1
        # (its sim stopped after three tries), then goes on at level 2 in a second part.
        self.report(1, 0, (1, "win"), (2, "loss"), (2, "win"))
        self.report(2, 0, (1, "loss"), (1, "loss"), (1, "loss"))
        self.report(2, 1, (2, "win"))
        rows = difficulty_chart.level_rows(difficulty_chart.attempts_by_seed(self.runs), 1, 3)
        self.assertEqual(rows[1], {"seeds": 2, "first_try_win_rate": 0.5, "mean_attempts": 2.0,
                                   "not_won": 1})
        self.assertEqual(rows[2], {"seeds": 2, "first_try_win_rate": 0.5, "mean_attempts": 1.5,
                                   "not_won": 0})
        self.assertEqual(rows[3], {"seeds": 0, "first_try_win_rate": None,
                                   "mean_attempts": None, "not_won": 0})

    def test_parts_follow_their_numbers(self):
        # Part 10 comes after part 2, though it sorts before it as text.
        self.report(3, 2, (4, "loss"))
        self.report(3, 10, (4, "win"))
        by_seed = difficulty_chart.attempts_by_seed(self.runs)
        self.assertEqual([a["result"] for a in by_seed[3]], ["loss", "win"])

    def test_the_table_carries_the_generator_facts(self):
        self.report(1, 0, (1, "win"))
        self.write("level-1.json", {"zone": 1, "planetNumInLevel": 3, "MinY": 0.52,
                                    "MaxY": 0.832, "planets": []})
        rows = difficulty_chart.level_rows(difficulty_chart.attempts_by_seed(self.runs), 1, 1)
        facts = difficulty_chart.generator_facts(self.runs, 1, 1)
        path = os.path.join(self.runs, "t.csv")
        difficulty_chart.write_csv(path, rows, facts)
        with open(path, encoding="utf-8") as f:
            table = list(csv.reader(f))
        self.assertEqual(table[0][:4], ["level", "first_try_win_rate", "mean_attempts", "zone"])
        self.assertEqual(table[1], ["1", "1.000", "1.00", "1", "1", "0", "3", "0.520", "0.832"])

    def test_a_damaged_report_is_named(self):
        with open(os.path.join(self.runs, "run-1-0.json"), "w", encoding="utf-8") as f:
            f.write('{"attempts": [')
        with self.assertRaises(SystemExit) as stop:
            difficulty_chart.attempts_by_seed(self.runs)
        self.assertEqual(stop.exception.code, 1)


if __name__ == "__main__":
    unittest.main()
