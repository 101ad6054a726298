// Placeholder entry point; the engine start-up replaces it.
int main()
{
	return 0;
}
