# Merges the Google Benchmark JSON documents of every bench program (read with jq -s) into one
# document: each figure as its median, min and max over the repetitions, and each comparison of
# bench/comparisons.tsv (its text passed as $tsv) as figure, baseline and ratio.
#   jq -s --rawfile tsv bench/comparisons.tsv -f bench/compare.jq PROGRAM.json...
def unit_ns: {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[.] // 1;
def median: sort | if length == 0 then null
  elif length % 2 == 1 then .[(length - 1) / 2]
  else (.[length / 2 - 1] + .[length / 2]) / 2 end;
def fields: ["family_index", "per_family_instance_index", "repetitions", "repetition_index",
             "threads", "iterations", "real_time", "cpu_time"];
# The numeric user counters of a run, each the median over `runs`.
def counters($runs):
  ($runs[0] | keys_unsorted | map(select(. as $k | (fields | index($k) | not)
                                          and ($runs[0][$k] | type) == "number"))) as $keys
  | reduce $keys[] as $k ({}; .[$k] = ($runs | map(.[$k]) | median));

($tsv | split("\n")) as $table
# A repetition count set in the program shows in the run name; the figure is the same one.
| [ .[] | .benchmarks[] | .run_name |= sub("/repeats:[0-9]+$"; "") ] as $all
| ($all | map(select(.run_type == "iteration" and (.error_occurred | not)))
   | group_by(.run_name)
   | map(. as $g | {name: $g[0].run_name, unit: $g[0].time_unit, repetitions: length,
                    median: (map(.real_time) | median), min: (map(.real_time) | min),
                    max: (map(.real_time) | max), counters: counters($g)})) as $iter
# Programs that report aggregates only give their median, without min and max.
| ($all | map(select(.run_type == "aggregate" and .aggregate_name == "median"))
   | map(select(.run_name as $n | ($iter | map(.name) | index($n)) | not))
   | map({name: .run_name, unit: .time_unit, repetitions: .repetitions, median: .real_time,
          min: null, max: null, counters: counters([.])})) as $agg
| ($iter + $agg) as $figures
| def side($s):
    ($s | split("@")) as $p
    | ($figures | map(select(.name == $p[0])) | first) as $f
    | if $f == null then null
      elif ($p | length) > 1 then
        (if $f.counters[$p[1]] == null then null
         else {name: $s, value: $f.counters[$p[1]], unit: "counter", ns: $f.counters[$p[1]]} end)
      else {name: $s, value: $f.median, unit: $f.unit, ns: ($f.median * ($f.unit | unit_ns))}
      end;
  {
    context: (.[0].context // {}),
    figures: $figures,
    comparisons: [ $table[] | select(length > 0 and (startswith("#") | not)) | split("\t")
                   | {what: .[2], figure: side(.[0]), baseline: side(.[1])}
                   | select(.figure != null and .baseline != null)
                   | .ratio = (if .baseline.ns > 0 then .figure.ns / .baseline.ns else null end)
                   | del(.figure.ns, .baseline.ns) ]
  }
