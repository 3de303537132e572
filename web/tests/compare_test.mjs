// The WebAssembly build against the native one: both drivers print what the page's code makes
// of the same seeded random input, and every byte must agree.
//   node compare_test.mjs NATIVE_DRIVER DRIVER.wasm SEED SETS
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';

const [native, wasm, seed, sets] = process.argv.slice(2);
const runner = fileURLToPath(new URL('wasi_run.mjs', import.meta.url));

function run(command, args) {
  const result = spawnSync(command, args, { maxBuffer: 1 << 30 });
  if (result.error) throw result.error;
  if (result.status !== 0) {
    console.log(`FAIL: ${command} ${args.join(' ')} exited with ${result.status}`);
    console.log(result.stderr.toString());
    process.exit(1);
  }
  return result.stdout;
}

const ours = run(native, [seed, sets]);
const theirs = run(process.execPath, ['--no-warnings', runner, wasm, seed, sets]);
if (ours.equals(theirs)) {
  const rows = ours.toString().split('\n').filter((line) => line.startsWith('  bits')).length;
  console.log(`same ${ours.length} bytes: ${sets} sets (${rows} in range), chart options, sweeps`);
  process.exit(0);
}
const a = ours.toString().split('\n');
const b = theirs.toString().split('\n');
const differing = [];
for (let i = 0; i < Math.max(a.length, b.length); i++)
  if (a[i] !== b[i]) differing.push(i);
console.log(`FAIL: ${differing.length} lines differ; the first ones, native then WebAssembly:`);
for (const i of differing.slice(0, 10)) {
  // A line of bits belongs to the row above it.
  const row = a[i]?.startsWith('  bits') ? `, the bits of ${a[i - 1]}` : '';
  console.log(`line ${i + 1}${row}\n  < ${a[i]}\n  > ${b[i]}`);
}
process.exit(1);
